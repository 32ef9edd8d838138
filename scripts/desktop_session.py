"""A private X server and session bus for the measurement scripts, in a folder of their own.

    with DesktopSession() as session:
        subprocess.Popen([...], env=session.environment)
"""
import os
import shutil
import signal
import subprocess
import tempfile


class DesktopSession:
    def __init__(self, prefix="tavlo-"):
        self.folder = tempfile.mkdtemp(prefix=prefix)
        read, write = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                       pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            number += os.read(read, 16)
        os.close(read)
        self.display = ":" + number.decode().strip()
        self.environment = dict(os.environ, DISPLAY=self.display, HOME=self.folder, XDG_RUNTIME_DIR=self.folder)
        self.bus_pid = None
        bus = subprocess.run(["dbus-launch", "--sh-syntax"], env=self.environment, capture_output=True, text=True).stdout
        for line in bus.splitlines():
            if line.startswith("DBUS_SESSION_BUS_ADDRESS="):
                self.environment["DBUS_SESSION_BUS_ADDRESS"] = line.split("=", 1)[1].strip("';")
            if line.startswith("DBUS_SESSION_BUS_PID="):
                self.bus_pid = int(line.split("=", 1)[1].strip(";"))

    def __enter__(self):
        return self

    def __exit__(self, *ignored):
        if self.bus_pid:
            os.kill(self.bus_pid, signal.SIGTERM)
        self.server.terminate()
        self.server.wait()
        # The session's home and runtime folder: /tmp is shared, so nothing of a run stays there.
        shutil.rmtree(self.folder, ignore_errors=True)
