#!/usr/bin/python3
"""The editor as a desktop program: files from the command line, from a file manager's
double click and dropped from one; a second program beside the first; the document's name in
the title.

Files are made in the session's home directory, where the file dialog starts.
"""

import os
import shutil
import signal
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from test_documents import DragSource, Editor, QUESTION  # noqa: E402

TITLE = harness.EDITOR_TITLE
SOURCE_DIR = harness.source_dir()
# Data files as the pages write them: tags "table", "br", ...; the language "Markup".
TAG_FILE = os.path.join(SOURCE_DIR, "fuzz", "corpus", "tag_page_load", "seed_tags")
LANGUAGE_FILE = os.path.join(SOURCE_DIR, "fuzz", "corpus", "language_page_load", "seed_words")
NOT_A_TAG_FILE = ["This is not a valid tag data file or it is corrupted.",
                  "The data file is damaged. It cannot be open."]


def titled(name):
    return name + " \u2013 " + TITLE


# One X server and one pair of buses for the whole file: the accessibility client of this
# process stays with the buses it first met.
SESSION = None


def setUpModule():
    global SESSION
    SESSION = harness.Session()
    SESSION.__enter__()


def tearDownModule():
    SESSION.__exit__(None, None, None)


def start_editor(*args):
    """Ends the program of the last test, if it still runs, and starts it with `args`, in
    the home directory."""
    if SESSION.app is not None and SESSION.app.poll() is None:
        SESSION.app.terminate()
        SESSION.app.wait(timeout=10 * harness.SLOWDOWN)
    SESSION.args = list(args)
    cwd = os.getcwd()
    os.chdir(SESSION.home)
    try:
        SESSION.start()
    finally:
        os.chdir(cwd)
    return Editor(SESSION)


def home(name):
    return os.path.join(SESSION.home, name)


def put(source, name):
    """A copy of the file `source` (or a file holding the text `source`) in the home
    directory."""
    if os.path.isfile(source):
        shutil.copyfile(source, home(name))
    else:
        with open(home(name), "w") as out:
            out.write(source)
    return home(name)


def window_pid(window):
    prop = window.get_full_property(SESSION.x.intern_atom("_NET_WM_PID"), 0)
    return prop.value[0] if prop is not None else None


class DesktopTestCase(unittest.TestCase):
    def wait_title(self, editor, expected):
        """The window's title, and the accessible frame's name, become `expected`."""
        try:
            harness.wait_until(lambda: SESSION.window_title(editor.window) == expected,
                               what="the title %r" % expected)
            frame = editor.app.getChildAtIndex(0)
            harness.wait_until(lambda: frame.name == expected,
                               what="the accessible title %r" % expected)
        except TimeoutError:
            SESSION.screenshot("desktop-title-failed")
            raise AssertionError("the title is %r, not %r"
                                 % (SESSION.window_title(editor.window), expected))


class FilesFromOutside(DesktopTestCase):
    def shown_title(self, editor, page, name):
        """`page` shows, and the title names its file."""
        harness.wait_until(lambda: editor.shown_page() == page, what="%s shown" % page)
        self.wait_title(editor, titled(name))

    def test_files_on_the_command_line_open_on_the_pages_of_their_kinds(self):
        put(LANGUAGE_FILE, "markup.Language")
        put(TAG_FILE, "html.Tag")
        put(TAG_FILE, "extra.Tag")
        put("some notes\n", "notes.txt")
        # Paths as a shell passes them, relative to where the program starts.
        editor = start_editor("markup.Language", "html.Tag", "notes.txt", "extra.Tag")
        # The file that is no data file goes to the tag page, which says why it is none.
        for text in NOT_A_TAG_FILE:
            editor.answer(text, "OK", page="Quorin Tag Editor")
        alert = editor.dialog("Alert", containing="Each page holds one file at a time. "
                              "Not opened: extra.Tag.")
        # The page of the first file shows, named, while the alert waits.
        self.shown_title(editor, "Quorin Language Editor", "markup.Language")
        SESSION.screenshot("desktop-not-opened")
        editor.answer("Each page holds one file at a time. Not opened: extra.Tag.", "OK")
        editor.dialog_gone(alert)

        editor.show_language_page()
        self.assertEqual(harness.find_accessible(editor.page, role_name="text",
                                                 name="Name (label):").queryText().getText(0, -1),
                         "Markup")
        editor.show_tag_page()
        self.wait_title(editor, titled("html.Tag"))
        harness.wait_until(lambda: harness.find_accessible(editor.page, role_name="list item",
                                                           name="table"),
                           what="the tag table listed")
        SESSION.screenshot("desktop-opened-from-the-command-line")

    def test_a_missing_file_is_reported_by_its_page(self):
        editor = start_editor("missing.Language")
        editor.answer("Could not open the file.", "OK", page="Quorin Language Editor")
        self.wait_title(editor, TITLE)

    def test_a_second_program_with_a_file_stands_apart_from_the_first(self):
        first = start_editor(put(TAG_FILE, "first.Tag"))
        self.wait_title(first, titled("first.Tag"))
        second = SESSION._spawn([harness.editor_binary(), put(LANGUAGE_FILE, "second.Language")],
                                env=SESSION.env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        window = SESSION.wait_window(titled("second.Language"))
        try:
            harness.wait_until(lambda: SESSION.geometry(window)[:2] == (74, 49),
                               what="the second window offset from the first")
            self.assertEqual(SESSION.geometry(first.window)[:2], (50, 25))
            SESSION.screenshot("desktop-second-program")
        finally:
            second.terminate()
            second.wait(timeout=10 * harness.SLOWDOWN)

    def test_a_double_click_in_a_file_manager_opens_the_file(self):
        # The program installed for this user only, with its desktop entry and file types,
        # and the file opened as a file manager opens it.
        prefix = home("installed")
        subprocess.run(["cmake", "--install", harness.binary_dir(), "--prefix", prefix],
                       check=True, stdout=subprocess.DEVNULL)
        share = os.path.join(prefix, "share")
        subprocess.run(["update-mime-database", os.path.join(share, "mime")], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["update-desktop-database", os.path.join(share, "applications")],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        env = dict(SESSION.env)
        env["XDG_DATA_HOME"] = share
        env["XDG_DATA_DIRS"] = "/usr/share"
        env["PATH"] = os.path.join(prefix, "bin") + os.pathsep + env.get("PATH", "")
        path = put(TAG_FILE, "clicked.Tag")
        subprocess.run(["gio", "open", path], env=env, check=True, timeout=30)
        window = SESSION.wait_window(titled("clicked.Tag"))
        try:
            SESSION.screenshot("desktop-double-click")
        finally:
            pid = window_pid(window)
            if pid:
                os.kill(pid, signal.SIGTERM)
        harness.wait_until(lambda: not SESSION.find_windows(titled("clicked.Tag")),
                           what="the program gone")

    def test_a_file_dropped_onto_the_tag_editor_opens_after_the_question(self):
        editor = start_editor()
        editor.show_tag_page()
        editor.type_into(editor.field("Name (label):"), "Edited", replace=True)
        editor.key("Return")
        self.wait_title(editor, titled("*Untitled"))
        source = DragSource(SESSION, [put(TAG_FILE, "dropped.Tag")])
        self.addCleanup(source.close)
        x, y, width, height = source.frame
        tags = harness.find_accessible(editor.page, role_name="list")
        tx, ty, twidth, theight = harness.extents(tags)
        SESSION.drag((x + width // 2, y + height // 2), (tx + twidth // 2, ty + theight // 2))
        editor.answer(QUESTION, "No", page="Quorin Tag Editor")
        self.wait_title(editor, titled("dropped.Tag"))
        harness.wait_until(lambda: harness.find_accessible(editor.page, role_name="list item",
                                                           name="table"),
                           what="the tag table listed")
        self.assertEqual(source.next_line(), "drag over copy")


class ReadOnlyFile(DesktopTestCase):
    def test_a_read_only_file_is_viewed_and_saved_through_the_panel(self):
        # Permission bits do not stop root: then the program runs as another user, without
        # the accessibility bus, which takes only its own user.
        folder = home("viewer")
        os.makedirs(folder)
        path = put(TAG_FILE, os.path.join("viewer", "locked.Tag"))
        os.chmod(path, 0o444)
        env = {key: value for key, value in SESSION.env.items()
               if not key.startswith(("DBUS_", "QT_LINUX_ACCESSIBILITY", "QT_ACCESSIBILITY"))}
        env.update({"HOME": folder, "XDG_RUNTIME_DIR": folder,
                    "XDG_CONFIG_HOME": os.path.join(folder, ".config")})
        command = [harness.editor_binary(), path]
        if os.geteuid() == 0:
            os.chown(folder, 65534, 65534)
            # The way in to its folder.
            os.chmod(SESSION.home, 0o711)
            command = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"] + command
        viewer = SESSION._spawn(command, env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        try:
            window = SESSION.wait_window(titled("locked.Tag (read-only)"))
            SESSION.screenshot("desktop-read-only")
            SESSION.wait_focus(window)
            SESSION.key("ctrl+s")
            dialog = SESSION.wait_window("Save As")
            SESSION.wait_focus(dialog)
            SESSION.key("ctrl+a")
            SESSION.type_text(os.path.join(folder, "copy.Tag"))
            SESSION.key("Return")
            SESSION.wait_window(titled("copy.Tag"))
            with open(TAG_FILE, "rb") as original, open(path, "rb") as kept:
                self.assertEqual(kept.read(), original.read(), "the read-only file as it was")
            tool = os.path.join(harness.binary_dir(), "tools", "quorin-datafile")
            check = subprocess.run([tool, "check", os.path.join(folder, "copy.Tag")],
                                   stdout=subprocess.PIPE, text=True)
            self.assertEqual(check.returncode, 0, check.stdout)
        finally:
            viewer.terminate()
            viewer.wait(timeout=10 * harness.SLOWDOWN)


class ScreenReader(DesktopTestCase):
    """What a screen reader hears of the window: the whole accessibility tree."""

    @classmethod
    def setUpClass(cls):
        cls.editor = start_editor()

    def nodes(self, role_name=None):
        return [node for _, node in harness.accessible_walk(self.editor.app)
                if role_name is None or node.getRoleName() == role_name]

    def test_every_node_that_takes_the_focus_has_a_name(self):
        import pyatspi

        def path(node):
            names = []
            while node is not None and node != self.editor.app:
                names.append("%s %r" % (node.getRoleName(), node.name))
                node = node.parent
            return " < ".join(names)

        # Both pages are in the tree, the one not shown too.
        focusable = [node for node in self.nodes()
                     if node.getState().contains(pyatspi.STATE_FOCUSABLE)]
        self.assertGreater(len(focusable), 40)
        unnamed = [path(node) for node in focusable if not node.name]
        self.assertEqual(unnamed, [])

    def test_names_say_what_each_control_is(self):
        self.assertEqual(sorted(node.name for node in self.nodes("list")
                                if node.parent.getRoleName() != "combo box"),
                         ["Attributes", "Tags", "Values"])
        texts = {node.name for node in self.nodes("text")}
        for name in ["Tag name", "Attribute name", "Value", "Keywords"] + [
                "Custom set %d" % n for n in range(1, 9)]:
            self.assertIn(name, texts)
        # Buttons of the same label tell themselves apart by their descriptions; the type
        # fields keep their label as name.
        for role in ("push button", "combo box"):
            pairs = [(node.name, node.description) for node in self.nodes(role)]
            self.assertEqual(len(pairs), len(set(pairs)), pairs)
        tag_type = [node for node in self.nodes("combo box")
                    if node.description == "The selected tag's type"]
        self.assertEqual([node.name for node in tag_type], ["Type:"])
        self.assertIn(("Change", "Change the selected tag's name"),
                      {(node.name, node.description) for node in self.nodes("push button")})

    def test_labels_name_what_they_label(self):
        import pyatspi
        fields = [node for node in self.nodes("text") if node.name == "Name (label):"]
        self.assertEqual(len(fields), 2, "one on each page")
        for field in fields:
            labels = [relation.getTarget(0) for relation in field.getRelationSet()
                      if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY]
            self.assertEqual([label.name for label in labels], ["Name (label):"])
            self.assertEqual(labels[0].getRoleName(), "label")

    def test_an_alert_is_an_alert_that_says_its_message(self):
        editor = self.editor
        editor.show_tag_page()
        editor.type_into(editor.field("Name (label):"), "Changed", replace=True)
        editor.key("Return")
        editor.press("New")
        alert = editor.dialog("Alert", containing=QUESTION)
        self.assertEqual(alert.getRoleName(), "alert")
        self.assertEqual(alert.description, QUESTION)
        editor.answer(QUESTION, "No")


class RememberedPlaces(DesktopTestCase):
    def test_the_open_panel_goes_back_to_the_folder_last_used_in_a_later_run(self):
        os.makedirs(home("places"))
        put(LANGUAGE_FILE, os.path.join("places", "kept.Language"))
        editor = start_editor(os.path.join("places", "kept.Language"))
        self.wait_title(editor, titled("kept.Language"))
        settings = os.path.join(SESSION.env["XDG_CONFIG_HOME"], "quorin-tag-editor", "folders")
        harness.wait_until(lambda: os.path.exists(settings), what="the settings written")
        with open(settings) as f:
            self.assertIn("Language=" + home("places") + "\n", f.read())

        editor = start_editor()
        editor.show_language_page()
        editor.key("ctrl+o")
        dialog = editor.dialog("Open")
        harness.wait_until(lambda: harness.find_accessible(dialog, name="kept.Language"),
                           what="the folder last used listed")
        SESSION.screenshot("desktop-remembered-folder")
        SESSION.key("Escape")
        editor.dialog_gone(dialog)


class Title(DesktopTestCase):
    def test_the_title_names_the_document_of_the_page_shown(self):
        # The save panel starts in the home directory, not where another test went last.
        shutil.rmtree(os.path.join(SESSION.env["XDG_CONFIG_HOME"], "quorin-tag-editor"),
                      ignore_errors=True)
        editor = start_editor()
        self.wait_title(editor, TITLE)
        editor.show_language_page()
        editor.type_into(editor.word_set("Keywords"), "alpha")
        self.wait_title(editor, titled("*Untitled"))
        SESSION.screenshot("desktop-title-untitled")

        editor.save_as("title.Language", keys=True, first=True)
        self.wait_title(editor, titled("title.Language"))

        editor.type_into(editor.word_set("Keywords"), " beta")
        self.wait_title(editor, titled("*title.Language"))
        SESSION.screenshot("desktop-title-changed")

        # The other page has neither file nor change.
        editor.show_tag_page()
        self.wait_title(editor, TITLE)
        editor.show_language_page()
        self.wait_title(editor, titled("*title.Language"))
        editor.key("ctrl+s")
        self.wait_title(editor, titled("title.Language"))


if __name__ == "__main__":
    harness.main_guard(unittest.main)
