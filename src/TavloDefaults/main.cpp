// tavlo-defaults: reads, writes and deletes the stored settings of Tavlo from the command line.
#include "TavloDefaults/DefaultsCommand.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    try {
        const tavlo::DefaultsCommand command(std::vector<std::string>(argv + 1, argv + argc));
        return command.run(std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "tavlo-defaults: " << error.what() << "\n";
        return tavlo::DefaultsCommand::failure;
    }
}
