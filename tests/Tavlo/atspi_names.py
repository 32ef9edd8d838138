# Writes the accessible name of every element of every application on the accessibility bus that
# has one, one a line: the texts a person reads or hears there. A walk that meets an element already
# gone is tried again, up to ten times.
import sys

from atspi_walk import applications, descendants

result_path = sys.argv[1]

shown = []
for attempt in range(10):
    try:
        shown = [accessible.name for application in applications() for accessible, _ in descendants(application) if accessible.name]
        break
    except Exception:  # an element that went away during the walk
        shown = []
with open(result_path, "w") as out:
    out.write("\n".join(shown) + "\n")
