"""End-to-end harness: runs the real editor under Xvfb and drives it as a user would.

A Session starts its own X server with a window manager (openbox), session bus and
accessibility bus, starts the program, finds its window, clicks and types with xdotool, takes
screenshots into the build tree and reads widget state through the accessibility tree. Whatever happens, it ends every process it started.

Run with the system Python (/usr/bin/python3): Debian's pyatspi belongs to it.
"""

import os
import select
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from Xlib import X, display as xdisplay, protocol

SCREEN_SIZE = (1280, 800)

# openbox as it comes, but for one desktop (no desktop switching on the wheel) and focus that
# follows clicks, not the pointer.
OPENBOX_CONFIG = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
  <theme><name>Clearlooks</name></theme>
  <mouse><context name="Root"></context></mouse>
</openbox_config>
"""
EDITOR_TITLE = "Quorin Tag & Language Editor"


def editor_title(title):
    """Whether `title` is one of the editor window's: the plain one, or a document's name
    before it."""
    return title == EDITOR_TITLE or title.endswith(" \u2013 " + EDITOR_TITLE)


def binary_dir():
    return os.environ.get("QUORIN_BINARY_DIR") or os.path.join(source_dir(), "build")


def source_dir():
    """The repository's root, three folders above this one."""
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.normpath(os.path.join(here, "..", "..", ".."))


def editor_binary():
    return os.environ.get("QUORIN_EDITOR") or os.path.join(binary_dir(), "app", "quorin-tag-editor")


def output_dir():
    path = os.environ.get("QUORIN_E2E_OUT") or os.path.join(binary_dir(), "e2e-output")
    os.makedirs(path, exist_ok=True)
    return path


# A program run under a wrapper (QUORIN_E2E_WRAPPER, e.g. valgrind) is many times slower;
# QUORIN_E2E_SLOWDOWN stretches every wait by that factor.
SLOWDOWN = float(os.environ.get("QUORIN_E2E_SLOWDOWN", "1"))


def wait_until(condition, timeout=10.0, interval=0.005, what="condition"):
    """Polls `condition` until it returns something true; raises after `timeout` seconds."""
    deadline = time.monotonic() + timeout * SLOWDOWN
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError("timed out waiting for " + what + _ended_programs())
        time.sleep(interval)


# The sessions open in this process, so that a failed wait can say whether the program under
# test is still there.
_SESSIONS = []


def _ended_programs():
    notes = [note for session in _SESSIONS for note in [session.program_ended()] if note]
    return "".join("\n" + note for note in notes)


def _die_with_parent():
    """In the child before exec: the kernel kills it when the test process dies, even by
    SIGKILL, so that no X server or bus outlives a killed test."""
    import ctypes
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def _die_with_parent_and_dump_core():
    """As _die_with_parent, for the program under test: a crash of it also leaves a core file
    (where the system's core pattern puts it), as far as the hard limit allows."""
    import resource
    _die_with_parent()
    _, hard = resource.getrlimit(resource.RLIMIT_CORE)
    resource.setrlimit(resource.RLIMIT_CORE, (hard, hard))


def _exit_on_sigterm(signum, frame):
    # A test runner's timeout sends SIGTERM: unwind, so that every Session closes.
    raise SystemExit(128 + signum)


class Session:
    """One X server with one program in it. Use as a context manager."""

    def __init__(self, program=None, args=(), env=None, accessibility=True, session_bus=False,
                 window_manager=True):
        """window_manager: a reparenting window manager (openbox) on the X server, as every
        desktop has: dialogs take the focus, windows get frames and placement.
        accessibility: a session bus and the accessibility bus, with Qt's accessibility on.
        session_bus: a session bus without accessibility, as on a desktop where no assistive
        technology runs; without any bus Qt would launch one of its own on the first
        accessibility event, which costs a program with item views milliseconds at start-up."""
        self.program = program or editor_binary()
        self.args = list(args)
        self.extra_env = dict(env or {})
        self.accessibility = accessibility
        self.session_bus = accessibility or bool(session_bus)
        self.window_manager = window_manager
        self.processes = []
        self.app = None
        # The program's standard error goes to a file, not a pipe that nobody reads: it is
        # there to tell how the program died, and a full pipe would stall it.
        self.logs = None
        self.app_logs = {}
        self.terminated = set()
        self.display_name = None
        self.x = None
        self.home = None
        self.env = None

    # -- life cycle -------------------------------------------------------------------------

    def __enter__(self):
        _SESSIONS.append(self)
        try:
            self._start_x()
            if self.window_manager:
                self._start_window_manager()
            self._start_buses()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def _spawn(self, argv, preexec_fn=_die_with_parent, **kwargs):
        process = subprocess.Popen(argv, start_new_session=True, preexec_fn=preexec_fn,
                                   **kwargs)
        self.processes.append(process)
        return process

    def _start_x(self):
        read_fd, write_fd = os.pipe()
        self._spawn(["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
                     "%dx%dx24" % SCREEN_SIZE, "-nolisten", "tcp", "-noreset"],
                    pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display_name = ":" + number
        self.x = xdisplay.Display(self.display_name)
        self.home = tempfile.mkdtemp(prefix="quorin-e2e-home-")
        self.env = dict(os.environ)
        self.env.update({
            "DISPLAY": self.display_name,
            "HOME": self.home,
            "XDG_RUNTIME_DIR": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "QT_QPA_PLATFORM": "xcb",
        })
        self.env.pop("WAYLAND_DISPLAY", None)

    def _start_window_manager(self):
        config = os.path.join(self.home, "openbox-rc.xml")
        with open(config, "w") as rc:
            rc.write(OPENBOX_CONFIG)
        self._spawn(["openbox", "--config-file", config], env=self.env,
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        root = self.x.screen().root
        check = self.x.intern_atom("_NET_SUPPORTING_WM_CHECK")
        wait_until(lambda: root.get_full_property(check, X.AnyPropertyType) is not None,
                   what="the window manager")

    def _start_buses(self):
        if not self.session_bus:
            return
        bus = self._spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=self.env,
                          text=True)
        address = bus.stdout.readline().strip()
        if not address:
            raise RuntimeError("no session bus")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        if not self.accessibility:
            return
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.env["QT_ACCESSIBILITY"] = "1"
        launcher = "/usr/libexec/at-spi-bus-launcher"
        if os.path.exists(launcher):
            self._spawn([launcher, "--launch-immediately"], env=self.env,
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # pyatspi reads the buses from this process's environment.
        os.environ["DISPLAY"] = self.display_name
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address

    def start(self):
        env = dict(self.env)
        env.update(self.extra_env)
        wrapper = shlex.split(os.environ.get("QUORIN_E2E_WRAPPER", ""))
        if self.logs is None:
            self.logs = tempfile.mkdtemp(prefix="quorin-e2e-logs-")
        log = os.path.join(self.logs, "program-%d.stderr" % (len(self.app_logs) + 1))
        with open(log, "wb") as stderr:
            self.app = self._spawn(wrapper + [self.program] + self.args, env=env,
                                   stdout=subprocess.PIPE, stderr=stderr,
                                   preexec_fn=_die_with_parent_and_dump_core)
        self.app_logs[self.app.pid] = log
        return self.app

    def terminate(self, process):
        """Ends `process` with SIGTERM, as a desktop's log-out would; its end is then no
        failure to report."""
        self.terminated.add(process.pid)
        if process.poll() is None:
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass

    def app_stderr(self, process=None):
        process = process or self.app
        path = self.app_logs.get(process.pid) if process is not None else None
        if path is None or not os.path.exists(path):
            return ""
        with open(path, "rb") as log:
            return log.read().decode(errors="replace")

    def program_ended(self, process=None, lines=20):
        """None while the program runs (or after the harness itself ended it); otherwise how
        it ended, with the last lines it wrote to standard error."""
        process = process or self.app
        if process is None or process.pid in self.terminated:
            return None
        code = process.poll()
        if code is None:
            return None
        if code < 0:
            try:
                how = "was killed by " + signal.Signals(-code).name
            except ValueError:
                how = "was killed by signal %d" % -code
            if code == -signal.SIGTERM:
                # Not a crash: another process ended it.
                how += ", which the harness did not send"
        else:
            how = "exited with code %d" % code
        tail = self.app_stderr(process).splitlines()[-lines:]
        note = "the program (pid %d) %s" % (process.pid, how)
        if tail:
            note += "; the last lines on its standard error:\n  " + "\n  ".join(tail)
        else:
            note += ", writing nothing to standard error"
        return note

    def _report_deaths(self):
        """A program that died on a signal it was not sent (a crash, an abort) or ended with
        an error code is told on standard error, and its log kept beside the screenshots,
        whatever the tests said."""
        for process in self.processes:
            if process.pid not in self.app_logs or process.pid in self.terminated:
                continue
            code = process.poll()
            # SIGTERM is what the tests themselves end a program with.
            if code is not None and code != 0 and code != -signal.SIGTERM:
                sys.stderr.write("harness: %s\n" % self.program_ended(process))
                try:
                    with open("/proc/sys/kernel/core_pattern") as pattern:
                        sys.stderr.write("harness: its core, if dumped, is at %r from %s\n"
                                         % (pattern.read().strip(), os.getcwd()))
                except OSError:
                    pass
                shutil.copy(self.app_logs[process.pid],
                            os.path.join(output_dir(), "died-%d.stderr" % process.pid))

    def close(self):
        if self in _SESSIONS:
            _SESSIONS.remove(self)
        self._report_deaths()
        for process in reversed(self.processes):
            if process.poll() is None:
                if process.pid in self.app_logs:
                    self.terminated.add(process.pid)
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for process in reversed(self.processes):
            try:
                process.wait(timeout=5 * SLOWDOWN)
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                process.wait()
            for stream in (process.stdout, process.stderr):
                if stream is not None:
                    stream.close()
        self.processes = []
        if self.x is not None:
            try:
                self.x.close()
            except Exception:
                pass
            self.x = None
        if self.home:
            shutil.rmtree(self.home, ignore_errors=True)
            self.home = None
        if self.logs:
            shutil.rmtree(self.logs, ignore_errors=True)
            self.logs = None
        self.app_logs = {}

    def app_output(self, timeout=5):
        """Waits for the program to end and returns (exit code, stdout, stderr)."""
        out, _ = self.app.communicate(timeout=timeout * SLOWDOWN)
        return self.app.returncode, out.decode(errors="replace"), self.app_stderr()

    # -- windows ----------------------------------------------------------------------------

    def _windows(self):
        root = self.x.screen().root
        result = []
        stack = [root]
        while stack:
            window = stack.pop()
            try:
                children = window.query_tree().children
            except Exception:
                continue
            for child in children:
                stack.append(child)
                try:
                    attributes = child.get_attributes()
                except Exception:
                    continue
                if attributes.map_state == X.IsViewable:
                    result.append(child)
        return result

    def window_title(self, window):
        utf8 = self.x.intern_atom("UTF8_STRING")
        name = self.x.intern_atom("_NET_WM_NAME")
        try:
            prop = window.get_full_property(name, utf8)
            if prop is not None:
                value = prop.value
                return value.decode("utf-8") if isinstance(value, bytes) else str(value)
            wm_name = window.get_wm_name()
        except Exception:
            return None
        if isinstance(wm_name, bytes):
            return wm_name.decode("latin-1")
        return wm_name

    def find_windows(self, title=None):
        """The windows shown with `title`: any title when None, a title for which `title`
        is true when it is a function."""
        found = []
        for window in self._windows():
            window_title = self.window_title(window)
            if window_title is None:
                continue
            if title is None or (title(window_title) if callable(title)
                                 else window_title == title):
                found.append(window)
        return found

    def wait_window(self, title, timeout=15):
        return wait_until(lambda: (self.find_windows(title) or [None])[0], timeout,
                          what="window %r" % title)

    def geometry(self, window):
        """(x, y, width, height) of the client window on the screen, inside the frame that
        the window manager put around it."""
        geometry = window.get_geometry()
        origin = window.translate_coords(self.x.screen().root, 0, 0)
        return (-origin.x, -origin.y, geometry.width, geometry.height)

    def focused_window(self):
        """The top-level client window that has the keyboard, or None."""
        focus = self.x.get_input_focus().focus
        if not hasattr(focus, "query_tree"):
            return None
        clients = {w.id for w in self.find_windows()}
        window = focus
        while window is not None and window.id not in clients:
            try:
                parent = window.query_tree().parent
            except Exception:
                return None
            window = parent if parent and parent.id != self.x.screen().root.id else None
        return window

    def wait_focus(self, window, timeout=10):
        """Waits until `window` has the keyboard."""
        wait_until(lambda: getattr(self.focused_window(), "id", None) == window.id, timeout,
                   what="the keyboard in window %r" % self.window_title(window))

    def close_window(self, window):
        """Asks the window to close, as a window manager's close button does."""
        protocols = self.x.intern_atom("WM_PROTOCOLS")
        delete = self.x.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event)
        self.x.flush()

    # -- input ------------------------------------------------------------------------------

    def xdotool(self, *args):
        try:
            subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, check=True,
                           stdout=subprocess.DEVNULL)
        except subprocess.CalledProcessError as error:
            note = self.program_ended()
            if note:
                raise RuntimeError("xdotool %s failed: %s" % (args[0], note)) from error
            raise

    def click(self, x, y, button=1):
        """Clicks at screen coordinates."""
        self.xdotool("mousemove", "--sync", x, y)
        self.xdotool("click", button)

    def click_in(self, window, x, y, button=1):
        left, top, _, _ = self.geometry(window)
        self.click(left + x, top + y, button)

    def drag(self, start, end, steps=12, held=None):
        """Presses the primary button at `start`, moves in steps and releases at `end`;
        `held`, when given, runs at `end` before the release (to wait while a list scrolls
        under the pointer, say)."""
        self.xdotool("mousemove", "--sync", *start)
        self.xdotool("mousedown", 1)
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i // steps
            y = start[1] + (end[1] - start[1]) * i // steps
            self.xdotool("mousemove", "--sync", x, y)
            time.sleep(0.02)
        try:
            if held is not None:
                held()
        finally:
            self.xdotool("mouseup", 1)

    def type_text(self, text):
        self.xdotool("type", "--delay", 15, text)

    def key(self, *keys):
        self.xdotool("key", *keys)

    # -- pixels -----------------------------------------------------------------------------

    def pixel(self, x, y):
        """(red, green, blue) of the screen pixel at (x, y)."""
        root = self.x.screen().root
        image = root.get_image(x, y, 1, 1, X.ZPixmap, 0xffffffff)
        data = image.data
        return (data[2], data[1], data[0])

    def region(self, box):
        """The screen's pixels inside `box` (x, y, width, height), as bytes: for comparing
        how a control looks in two states."""
        x, y, width, height = box
        root = self.x.screen().root
        return root.get_image(x, y, width, height, X.ZPixmap, 0xffffffff).data

    def screenshot(self, name):
        path = os.path.join(output_dir(), name if name.endswith(".png") else name + ".png")
        subprocess.run(["import", "-display", self.display_name, "-window", "root", path],
                       env=self.env, check=True)
        return path

    # -- accessibility ----------------------------------------------------------------------

    def accessible_app(self, timeout=15):
        import pyatspi

        def find():
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                child = desktop.getChildAtIndex(i)
                if child is None:
                    continue
                try:
                    if child.get_process_id() == self.app.pid:
                        return child
                except Exception:
                    continue
            return None

        return wait_until(find, timeout, interval=0.1, what="accessible application")


class Output:
    """The program's standard output, read line by line as it comes."""

    def __init__(self, stream):
        self.stream = stream
        self.buffer = b""
        self.lines = []

    def _read(self, timeout):
        ready, _, _ = select.select([self.stream], [], [], timeout)
        if not ready:
            return False
        chunk = os.read(self.stream.fileno(), 4096)
        if not chunk:
            return False
        self.buffer += chunk
        while b"\n" in self.buffer:
            line, self.buffer = self.buffer.split(b"\n", 1)
            self.lines.append(line.decode())
        return True

    def next_line(self, timeout=10.0):
        deadline = time.monotonic() + timeout * SLOWDOWN
        while not self.lines:
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("no line from the program")
            self._read(left)
        return self.lines.pop(0)

    def next_lines(self, count):
        return [self.next_line() for _ in range(count)]


def accessible_walk(node, depth=0, limit=40):
    """Yields (depth, node) for every node of an accessibility tree, depth first."""
    if node is None or depth > limit:
        return
    yield depth, node
    for i in range(node.childCount):
        yield from accessible_walk(node.getChildAtIndex(i), depth + 1, limit)


def find_accessible(root, role_name=None, name=None):
    for _, node in accessible_walk(root):
        if role_name is not None and node.getRoleName() != role_name:
            continue
        if name is not None and node.name != name:
            continue
        return node
    return None


def focused(node):
    """True when the node has the keyboard focus."""
    import pyatspi
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def extents(node):
    """A node's screen rectangle as (x, y, width, height)."""
    import pyatspi
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


class SessionTestCase(unittest.TestCase):
    """One program for all tests of the class, since pyatspi binds to the first accessibility
    bus it meets. Subclasses call super().setUpClass() and go on from there."""

    PROGRAM = None

    @classmethod
    def setUpClass(cls):
        cls.session = Session(program=cls.PROGRAM)
        cls.session.__enter__()
        cls.session.start()

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)


class EditorTestCase(SessionTestCase):
    """The editor, its main window in place and its accessibility tree at hand."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.window = cls.session.wait_window(EDITOR_TITLE)
        wait_until(lambda: cls.session.geometry(cls.window)[:2] == (50, 25),
                   what="window at (50, 25)")
        cls.app = cls.session.accessible_app()


class _ResultWithProgramEnds(unittest.TextTestResult):
    """Every failure and error also says whether the program under test had ended, and how:
    a failure that an accessibility call or a click raised is as often a crash as a wait."""

    def _exc_info_to_string(self, err, test):
        text = super()._exc_info_to_string(err, test)
        notes = _ended_programs()
        return text if not notes or notes.strip() in text else text + notes + "\n"


def main_guard(run):
    """Runs a unittest main and makes Ctrl+C, SIGTERM or a crash still end every process."""
    signal.signal(signal.SIGTERM, _exit_on_sigterm)
    unittest.TextTestRunner.resultclass = _ResultWithProgramEnds
    try:
        run()
    except KeyboardInterrupt:
        sys.exit(130)
