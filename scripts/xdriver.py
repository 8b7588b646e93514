"""Driving the real Tallimo window from outside, on an X server of its own (Xvfb), as a user would:
pointer and keys through xdotool, pastes through xclip, and the liveness probe through the
program's own instance channel. Shared by scripts/xvfb-session and scripts/monkey."""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

# What a sanitizer prints when it finds something; any of these on standard error is a failure.
SANITIZER_REPORT = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|UndefinedBehaviorSanitizer|"
                              r"terminate called|std::terminate")


def require(*tools):
    missing = [t for t in tools if shutil.which(t) is None]
    if missing:
        raise SystemExit("missing: " + " ".join(missing) + " (scripts/install-deps installs them)")


class Xvfb:
    """An X server on a display it chose itself among the free ones, ended with the object."""

    def __init__(self, size="1024x768x24"):
        require("Xvfb", "xdotool")
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", size, "-nolisten", "tcp"],
                                        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        # The server writes its display's number once it accepts connections.
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number.isdigit():
            self.stop()
            raise SystemExit("no X server could be started")
        self.display = ":" + number

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class Sandbox:
    """A folder of the run's own: settings, data, runtime folder (the instance sockets), home and
    the working folder, so that nothing of the user's is read or written."""

    # Run as root, the program runs as nobody: a save dialog wandering off the sandbox can then
    # write nowhere but in the world's temporary folders.
    NOBODY = 65534

    def __init__(self, keep=False):
        self.root = tempfile.mkdtemp(prefix="tallimo-x-")
        self.keep = keep
        self.owner = self.NOBODY if os.geteuid() == 0 else None
        os.chmod(self.root, 0o755)
        for name in ("config", "data", "home", "work", "runtime", "bin"):
            os.makedirs(os.path.join(self.root, name), exist_ok=True)
            self.own(os.path.join(self.root, name))
        os.chmod(os.path.join(self.root, "runtime"), 0o700)
        # The help and the data files open with the desktop; here nothing is started for them.
        self.write(os.path.join("bin", "xdg-open"), "#!/bin/sh\nexit 0\n")
        os.chmod(self.path("bin", "xdg-open"), 0o755)

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def own(self, path):
        if self.owner is not None:
            os.chown(path, self.owner, self.owner)

    def write(self, name, text):
        """A file of the sandbox with that text, the program's to change; its path."""
        path = self.path(name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        self.own(path)
        return path

    def command(self, *arguments):
        """A command line run as the program's user."""
        if self.owner is None:
            return list(arguments)
        return ["setpriv", "--reuid=%d" % self.owner, "--regid=%d" % self.owner, "--clear-groups", *arguments]

    def environment(self, display):
        env = dict(os.environ)
        for name in ("TALLIMO_QUIT_WHEN_SHOWN", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "SESSION_MANAGER"):
            env.pop(name, None)
        env.update({
            "DISPLAY": display,
            "HOME": self.path("home"),
            "XDG_CONFIG_HOME": self.path("config"),
            "XDG_DATA_HOME": self.path("data"),
            "XDG_RUNTIME_DIR": self.path("runtime"),
            "TALLIMO_REGISTRY_FILE": self.path("config", "registry.reg"),
            "PATH": self.path("bin") + os.pathsep + env.get("PATH", ""),
            "LANG": env.get("LANG", "C.UTF-8"),
        })
        # In a sanitizer build every report ends the program, so that none goes unseen.
        asan = env.get("ASAN_OPTIONS", "")
        if "halt_on_error" not in asan:
            env["ASAN_OPTIONS"] = (asan + ":" if asan else "") + "halt_on_error=1:abort_on_error=1"
        return env

    def remove(self):
        if not self.keep:
            shutil.rmtree(self.root, ignore_errors=True)


class Program:
    """A start of the window program with the sandbox's environment; its standard error is kept."""

    def __init__(self, build, sandbox, display, arguments=()):
        self.build = build
        self.sandbox = sandbox
        self.display = display
        self.env = sandbox.environment(display)
        self.main_id = None
        self.stderr_path = sandbox.path("stderr-%d.txt" % time.monotonic_ns())
        self.stderr = open(self.stderr_path, "wb")
        self.process = subprocess.Popen(sandbox.command(os.path.join(build, "bin", "tallimo"), *arguments),
                                        cwd=sandbox.path("work"), env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=self.stderr)

    def running(self):
        return self.process.poll() is None

    def errors(self):
        if not self.stderr.closed:
            self.stderr.flush()
        with open(self.stderr_path, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def wait(self, seconds):
        """The exit code, or None when it still runs after the seconds."""
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            return None

    def kill_gently(self, seconds):
        """Ends the program as a user does: whatever is open in front closed, Exit from the menu
        (the last item of the left soft key's menu), and No to saving changes (the message box
        lies over the main window with its first button focused: Tab to the second, space).
        Keys go to the window under the pointer, so the pointer is put on the window in front
        first. Whether it ended within the seconds."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if not self.running():
                return True
            shown = self.windows()
            main = self.main_window(shown)
            others = [w for w in shown if w != main]
            if others:
                # A dialog or menu of its own over the main window.
                self.point_at(others[-1])
                self.key("Escape")
            elif main:
                _, x, y, width, height = main
                self.point_at(main)
                self.key("Escape")
                self.click(x + width // 4, y + height - max(4, height // 25))
                time.sleep(0.5)
                self.key("Up", "Return")
                # Still running: the save prompt asks for each modified calculation in turn,
                # its first button focused.
                for _ in range(6):
                    if self.wait(1.5) is not None:
                        return True
                    self.key("Tab", "space")
            if self.wait(1.5) is not None:
                return True
        return False

    def point_at(self, window):
        """The pointer on the window's middle and the keyboard's focus on it."""
        wid, x, y, width, height = window
        self.focus(wid)
        self.xdo("mousemove", "--sync", str(x + width // 2), str(y + height // 2))

    def focus(self, wid):
        """Gives the window the keyboard's focus, as a window manager does for the window a user
        taps: without one, X sends keys to no window of the program."""
        self.xdo("windowfocus", wid)

    def kill(self):
        if self.running():
            self.process.send_signal(signal.SIGCONT)
            self.process.kill()
            self.process.wait()
        self.stderr.close()

    def xdo(self, *arguments):
        """xdotool on the program's display; its output."""
        # On a loaded machine a call may take its time; one that takes too long is given up, as
        # a tap that did not register.
        try:
            done = subprocess.run(["xdotool", *arguments], env=self.env, capture_output=True, text=True, timeout=120)
        except subprocess.TimeoutExpired:
            return ""
        return done.stdout

    def windows(self):
        """The program's visible top-level windows: (id, x, y, width, height), largest first."""
        found = []
        for wid in self.xdo("search", "--onlyvisible", "--pid", str(self.process.pid)).split():
            shell = self.xdo("getwindowgeometry", "--shell", wid)
            geometry = dict(line.split("=", 1) for line in shell.split() if "=" in line)
            try:
                found.append((wid, int(geometry["X"]), int(geometry["Y"]), int(geometry["WIDTH"]), int(geometry["HEIGHT"])))
            except (KeyError, ValueError):
                continue
        found.sort(key=lambda w: w[3] * w[4], reverse=True)
        return found

    def main_window(self, shown=None):
        """The main window among the windows shown: the first the program showed."""
        shown = self.windows() if shown is None else shown
        if self.main_id is None and shown:
            self.main_id = shown[0][0]
        for window in shown:
            if window[0] == self.main_id:
                return window
        return None

    def wait_for_window(self, seconds=120, count=1):
        """Waits until the program shows `count` windows or more; the windows, or [] when it did not."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline and self.running():
            shown = self.windows()
            if len(shown) >= count:
                self.main_window(shown)
                return shown
            time.sleep(0.2)
        return []

    def click(self, x, y, button=1, repeat=1):
        self.xdo("mousemove", "--sync", str(x), str(y), "click", "--repeat", str(repeat), "--delay", "60", str(button))

    def key(self, *keys):
        self.xdo("key", "--delay", "40", *keys)

    def type(self, text):
        self.xdo("type", "--delay", "15", "--", text)

    def paste(self, text):
        """Puts the text on the clipboard and pastes it with Ctrl+V."""
        if shutil.which("xclip") is None:
            return self.type(text)
        server = subprocess.Popen(["xclip", "-selection", "clipboard", "-i", "-loops", "2"], stdin=subprocess.PIPE,
                                  env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        server.stdin.write(text.encode())
        server.stdin.close()
        time.sleep(0.1)
        self.key("ctrl+v")
        try:
            server.wait(3)
        except subprocess.TimeoutExpired:
            server.kill()
            server.wait()

    def alive(self, seconds=60):
        """The liveness probe: asks the running copy through the instance channel to bring itself
        forward, as a second start does. True when it answered within the seconds."""
        probe = os.path.join(self.build, "bin", "instance_probe")
        # An empty folder: the probe looks where the program puts its sockets. WM_USER (1024)
        # is the one message another copy may post.
        try:
            done = subprocess.run(self.sandbox.command(probe, "", "VELK", "Tallimo", "1024", "0", "0"), env=self.env,
                                  timeout=seconds,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        except subprocess.TimeoutExpired:
            return False
        return done.returncode == 0

    def screenshot(self, path):
        if shutil.which("import"):
            subprocess.run(["import", "-display", self.display, "-window", "root", path], timeout=30,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def sanitizer_report(text):
    """The first line of a sanitizer report in the text, or None."""
    for line in text.splitlines():
        if SANITIZER_REPORT.search(line):
            return line.strip()
    return None
