#!/usr/bin/python3
"""Documents as a user handles them: building data files, saving them through the real file
dialog, opening them again, the questions before unsaved changes go, files that are no data
files, a file dragged onto the page, and closing the window.

Files are saved in the session's home directory, where the file dialog starts, and read back
with quorin-datafile.
"""

import json
import os
import select
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

TITLE = "Quorin Tag & Language Editor"
QUESTION = "Do you want to save your changes?"
NOT_A_LANGUAGE_FILE = "This is not a valid language data file or it is corrupted."
COULD_NOT_SAVE = "Could not save the file."


def extents(node):
    import pyatspi
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def descendants(node, role_name=None, name=None):
    return [child for _, child in harness.accessible_walk(node)
            if child is not node and (role_name is None or child.getRoleName() == role_name)
            and (name is None or child.name == name)]


def dump(path):
    """The data file as quorin-datafile reads it: {resource name: {field: [values]}}."""
    tool = os.path.join(harness.binary_dir(), "tools", "quorin-datafile")
    result = subprocess.run([tool, "dump", path], check=True, stdout=subprocess.PIPE)
    resources = json.loads(result.stdout)["resources"]
    return {resource["name"]: fields(resource["record"]) for resource in resources
            if "record" in resource}


def fields(record):
    return {field["name"]: [fields(value) if isinstance(value, dict) and "fields" in value
                            else value for value in field["values"]]
            for field in record["fields"]}


def words_of(document, set_id):
    for word_set in document["wordsets"].get("wordset", []):
        if word_set["wordset_identification"] == [set_id]:
            return word_set.get("word", [])
    return None


class Editor:
    """The program in a session, with what a user of the language page does."""

    def __init__(self, session):
        self.session = session
        self.app = session.accessible_app()
        self.window = session.wait_window(TITLE)
        harness.wait_until(lambda: self.session.geometry(self.window)[:2] == (50, 25),
                           what="the window in place")

    # -- finding and pressing things ---------------------------------------------------------

    def click(self, node):
        x, y, width, height = extents(node)
        self.session.click(x + width // 2, y + height // 2)

    def show_language_page(self):
        tab = harness.wait_until(
            lambda: harness.find_accessible(self.app, role_name="page tab",
                                            name="Language Editor"),
            what="the Language Editor tab")
        self.click(tab)
        self.page = harness.find_accessible(self.app, name="Quorin Language Editor")
        import pyatspi
        harness.wait_until(lambda: self.page.getState().contains(pyatspi.STATE_SHOWING),
                           what="the language page shown")

    def focus(self, title=TITLE):
        """Gives the keyboard to the window with `title`. Without a window manager nobody
        hands it back to the main window when a dialog goes."""
        window = self.session.wait_window(title)
        self.session.xdotool("windowfocus", "--sync", window.id)

    def key(self, *keys):
        """Keys for the main window."""
        self.focus()
        self.session.key(*keys)

    def press(self, label):
        self.click(harness.find_accessible(self.page, role_name="push button", name=label))

    def word_set(self, label):
        group = harness.find_accessible(self.page, role_name="panel", name=label)
        return descendants(group, "text")[0]

    def field(self, label):
        return harness.find_accessible(self.page, role_name="text", name=label)

    def type_into(self, node, text, replace=False, window=TITLE):
        self.focus(window)
        self.click(node)
        if replace:
            self.session.key("ctrl+a")
        self.session.type_text(text)

    def keywords(self):
        return " ".join(text_of(self.word_set("Keywords")).split())

    def wait_keywords(self, expected):
        try:
            harness.wait_until(lambda: self.keywords() == expected,
                               what="the keywords %r" % expected)
        except TimeoutError:
            self.session.screenshot("documents-failed")
            raise AssertionError("the keywords are %r, not %r" % (self.keywords(), expected))

    # -- dialogs -------------------------------------------------------------------------------

    def dialogs(self, title):
        """The dialogs with `title` that show: they stand at the top of the tree."""
        import pyatspi
        found = []
        for i in range(self.app.childCount):
            node = self.app.getChildAtIndex(i)
            if (node is not None and node.getRoleName() == "dialog" and node.name == title
                    and node.getState().contains(pyatspi.STATE_SHOWING)):
                found.append(node)
        return found

    def dialog(self, title, containing=None):
        def find():
            for node in self.dialogs(title):
                labels = [child.name for child in descendants(node, "label")]
                if containing is None or containing in labels:
                    return node
            return None
        return harness.wait_until(find, what="the dialog %r" % title)

    def dialog_gone(self, dialog):
        def gone():
            try:
                import pyatspi
                return not dialog.getState().contains(pyatspi.STATE_SHOWING)
            except Exception:
                return True
        harness.wait_until(gone, what="the dialog closed")

    def answer(self, text, button):
        """Waits for the alert with `text` and presses `button` in it."""
        alert = self.dialog("Alert", containing=text)
        buttons = [node.name for node in descendants(alert, "push button")]
        self.click(harness.find_accessible(alert, role_name="push button", name=button))
        self.dialog_gone(alert)
        return buttons

    def choose_file(self, title, typed, replace=False):
        """Types a name into the file dialog and presses Enter."""
        dialog = self.dialog(title)
        name = harness.find_accessible(dialog, role_name="text", name="File name:")
        self.type_into(name, typed, replace=replace, window=title)
        self.session.key("Return")
        return dialog

    def save_as(self, name, keys=False, first=False, screenshot=None):
        """Save as through the button (or the keys) and the dialog. The first time the dialog
        offers just the extension, and the name is typed before it."""
        if keys:
            self.key("ctrl+shift+s")
        else:
            self.press("Save as")
        dialog = self.dialog("Save As")
        field = harness.find_accessible(dialog, role_name="text", name="File name:")
        self.focus("Save As")
        self.click(field)
        if first:
            harness.wait_until(lambda: text_of(field) == ".Language", what="the preset name")
            self.session.key("Home")
            self.session.type_text(name[:-len(".Language")])
        else:
            self.session.key("ctrl+a")
            self.session.type_text(name)
        harness.wait_until(lambda: text_of(field) == name, what="the typed name")
        if screenshot:
            self.session.screenshot(screenshot)
        self.session.key("Return")
        self.dialog_gone(dialog)
        path = self.home(name)
        harness.wait_until(lambda: os.path.exists(path), what="the saved file")
        return path

    def open_file(self, name, question=None, answer=None):
        self.key("ctrl+o")
        dialog = self.choose_file("Open", name, replace=True)
        self.dialog_gone(dialog)
        if question:
            self.answer(question, answer)

    def home(self, name):
        return os.path.join(self.session.home, name)


# One X server and one pair of buses for the whole file: the accessibility client of this
# process stays with the buses it first met. Each test class starts the program afresh.
SESSION = None


def setUpModule():
    global SESSION
    SESSION = harness.Session()
    SESSION.__enter__()


def tearDownModule():
    SESSION.__exit__(None, None, None)


def start_editor():
    """Ends the program of the last test, if it still runs, and starts it again."""
    if SESSION.app is not None and SESSION.app.poll() is None:
        SESSION.app.terminate()
        SESSION.app.wait(timeout=10 * harness.SLOWDOWN)
    SESSION.start()
    editor = Editor(SESSION)
    editor.show_language_page()
    return editor


class LanguageDocuments(unittest.TestCase):
    """One program through the tests in order: each builds on the files of the last."""

    @classmethod
    def setUpClass(cls):
        cls.session = SESSION
        cls.editor = start_editor()

    def test_1_a_language_file_built_saved_and_opened_again(self):
        editor = self.editor
        editor.type_into(editor.field("Name (label):"), "Quorin Script", replace=True)
        editor.click(harness.find_accessible(editor.page, role_name="check box",
                                             name="Case sensitive language"))
        editor.type_into(editor.field("Data File version:"), "2.5", replace=True)
        editor.type_into(editor.word_set("Keywords"), "if else  while")
        editor.type_into(editor.word_set("Custom set 2"), "echo print")
        path = editor.save_as("words.Language", first=True, screenshot="documents-save-as")

        document = dump(path)
        descriptor = document["Quorin_language_data_file_descriptor"]
        self.assertEqual(descriptor["name"], ["Quorin Script"])
        self.assertEqual(descriptor["case_sensitive"], [True])
        self.assertEqual(descriptor["version"], [2.5])
        self.assertEqual(words_of(document, 0), ["if", "else", "while"])
        self.assertEqual(words_of(document, 2), ["echo", "print"])
        self.assertEqual(len(document["wordsets"]["wordset"]), 2)

        # Unchanged now: New asks nothing.
        editor.press("New")
        editor.wait_keywords("")
        self.assertEqual(text_of(editor.field("Name (label):")), "")
        self.assertEqual(editor.dialogs("Alert"), [])

        editor.open_file("words.Language")
        editor.wait_keywords("if else while")
        self.assertEqual(text_of(editor.field("Name (label):")), "Quorin Script")
        self.assertEqual(text_of(editor.field("Data File version:")), "2.50")
        self.assertEqual(" ".join(text_of(editor.word_set("Custom set 2")).split()),
                         "echo print")
        self.session.screenshot("documents-reopened")

    def test_2_the_question_on_new(self):
        editor = self.editor
        editor.type_into(editor.word_set("Keywords"), "until")
        editor.wait_keywords("if else while until")
        editor.press("New")
        buttons = editor.answer(QUESTION, "Cancel")
        self.assertEqual(buttons, ["Cancel", "No", "Yes"])
        editor.wait_keywords("if else while until")

        editor.press("New")
        self.session.screenshot("documents-question-on-new")
        editor.answer(QUESTION, "No")
        editor.wait_keywords("")
        # No changed the file in nothing.
        self.assertEqual(words_of(dump(editor.home("words.Language")), 0),
                         ["if", "else", "while"])

        editor.open_file("words.Language")
        editor.wait_keywords("if else while")
        editor.type_into(editor.word_set("Keywords"), "do")
        editor.wait_keywords("if else while do")
        editor.key("ctrl+n")
        editor.answer(QUESTION, "Yes")
        editor.wait_keywords("")
        self.assertEqual(words_of(dump(editor.home("words.Language")), 0),
                         ["if", "else", "while", "do"])

    def test_3_the_question_on_open(self):
        editor = self.editor
        # A second file, saved with the keys.
        editor.type_into(editor.word_set("Keywords"), "other words")
        other = editor.save_as("other.Language", keys=True)

        editor.type_into(editor.word_set("Keywords"), " unsaved")
        editor.open_file("words.Language", QUESTION, "Cancel")
        editor.wait_keywords("other words unsaved")
        editor.open_file("words.Language", QUESTION, "No")
        editor.wait_keywords("if else while do")
        self.assertEqual(words_of(dump(other), 0), ["other", "words"])

        editor.type_into(editor.word_set("Keywords"), " loop")
        editor.open_file("other.Language", QUESTION, "Yes")
        editor.wait_keywords("other words")
        self.assertEqual(words_of(dump(editor.home("words.Language")), 0),
                         ["if", "else", "while", "do", "loop"])

    def test_4_a_file_that_is_no_language_file(self):
        editor = self.editor
        foreign = editor.home("notes.Language")
        with open(foreign, "w") as out:
            out.write("just some notes\n")
        editor.open_file("notes.Language")
        self.session.screenshot("documents-foreign-file")
        self.assertEqual(editor.answer(NOT_A_LANGUAGE_FILE, "OK"), ["OK"])
        editor.wait_keywords("")

        # Kept as the document's file, but a save cannot go into it.
        editor.type_into(editor.word_set("Keywords"), "rescued")
        editor.key("ctrl+s")
        editor.answer(COULD_NOT_SAVE, "OK")
        with open(foreign) as data:
            self.assertEqual(data.read(), "just some notes\n")
        editor.wait_keywords("rescued")

        path = editor.save_as("rescued.Language")
        self.assertEqual(words_of(dump(path), 0), ["rescued"])

    def test_5_a_file_dragged_onto_the_page(self):
        editor = self.editor
        editor.type_into(editor.word_set("Keywords"), " unsaved")
        source = DragSource(self.session, [editor.home("words.Language")])
        x, y, width, height = source.frame
        start = (x + width // 2, y + height // 2)
        # The help text, on the page's background.
        help_text = [node for node in descendants(editor.page, "label")
                     if node.name == "" and extents(node)[2] > 100][0]
        hx, hy, hwidth, hheight = extents(help_text)
        self.session.drag(start, (hx + hwidth // 2, hy + hheight // 2))
        editor.answer(QUESTION, "No")
        editor.wait_keywords("if else while do loop")
        self.assertEqual(source.next_line(), "drag over copy")
        self.assertTrue(os.path.exists(editor.home("words.Language")))
        self.session.screenshot("documents-dropped")


class DragSource:
    """The helper program that drags files as a file manager would."""

    def __init__(self, session, paths):
        program = os.path.join(harness.binary_dir(), "tests", "file_drag_source")
        env = dict(session.env)
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        self.process = session._spawn([program] + paths, env=env, stdout=subprocess.PIPE,
                                      stderr=subprocess.DEVNULL)
        self.buffer = b""
        words = self.next_line().split()
        assert words[0] == "ready", words
        self.frame = tuple(int(value) for value in words[1:5])
        session.wait_window("File drag source")

    def next_line(self, timeout=10.0):
        deadline = time.monotonic() + timeout * harness.SLOWDOWN
        while b"\n" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("no line from the drag source")
            ready, _, _ = select.select([self.process.stdout], [], [], left)
            if ready:
                chunk = os.read(self.process.stdout.fileno(), 4096)
                if not chunk:
                    raise EOFError("the drag source ended")
                self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        return line.decode()


class Closing(unittest.TestCase):
    """Closing the window with unsaved changes, each answer; the program afresh for each."""

    def start(self):
        return SESSION, start_editor()

    def test_cancel_keeps_the_window_and_yes_saves_before_quitting(self):
        session, editor = self.start()
        editor.type_into(editor.word_set("Keywords"), "first")
        path = editor.save_as("closing.Language", first=True)
        editor.type_into(editor.word_set("Keywords"), " second")
        editor.wait_keywords("first second")

        session.close_window(editor.window)
        session.screenshot("documents-question-on-close")
        editor.answer(QUESTION, "Cancel")
        # Still there, and asked again.
        self.assertIsNone(session.app.poll())
        self.assertTrue(session.find_windows(TITLE))
        editor.key("ctrl+q")
        editor.answer(QUESTION, "Yes")
        code, _, _ = session.app_output(timeout=10)
        self.assertEqual(code, 0)
        self.assertEqual(words_of(dump(path), 0), ["first", "second"])

    def test_no_gives_the_changes_up(self):
        session, editor = self.start()
        before = sorted(os.listdir(session.home))
        editor.type_into(editor.word_set("Keywords"), "given up")
        editor.wait_keywords("given up")
        session.close_window(editor.window)
        editor.answer(QUESTION, "No")
        code, _, _ = session.app_output(timeout=10)
        self.assertEqual(code, 0)
        self.assertEqual(sorted(os.listdir(session.home)), before)

    def test_an_unchanged_document_quits_without_a_question(self):
        session, editor = self.start()
        editor.key("ctrl+q")
        code, _, _ = session.app_output(timeout=10)
        self.assertEqual(code, 0)


if __name__ == "__main__":
    harness.main_guard(unittest.main)
