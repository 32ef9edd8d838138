# Finds an element of the running applications by its accessible name on the accessibility bus,
# retrying until it shows or 30 s pass, and writes to argv[2] the roles of the elements of that
# name as a screen reader names them ("frame, heading"). On a time-out it writes "not found" and
# every element it saw.
import sys

from atspi_walk import read_until_found

name, result_path = sys.argv[1:3]


def role_of_named(found):
    roles = [accessible.getRoleName() for accessible, _ in found if accessible.name == name]
    return ", ".join(roles) if roles else None


read_until_found(role_of_named, result_path)
