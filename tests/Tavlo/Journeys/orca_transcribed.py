# Runs Orca (/usr/bin/orca, with the arguments given) so that its debug file is written line by
# line: Orca opens that file with the default buffering and never flushes it, so what it spoke
# would reach the file only kilobytes later, and a test reading the transcript would wait for it.
import builtins
import runpy
import sys

debug_file = sys.argv[sys.argv.index("--debug-file") + 1]
opened = builtins.open


def line_buffered(file, mode="r", buffering=-1, *arguments, **options):
    if file == debug_file and "w" in mode:
        buffering = 1
    return opened(file, mode, buffering, *arguments, **options)


builtins.open = line_buffered
sys.argv[0] = "/usr/bin/orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")
