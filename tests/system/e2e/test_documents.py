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
import struct
import subprocess
import sys
import time
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

# The tag page's fields without a label on the screen, by the names a screen reader hears.
ENTRY_FIELDS = ("Tag name", "Attribute name", "Value")

# The main window, whatever document its title names.
TITLE = harness.editor_title
QUESTION = "Do you want to save your changes?"
NOT_A_LANGUAGE_FILE = "This is not a valid language data file or it is corrupted."
CHANGED_BY_ANOTHER_PROGRAM = ("The file was changed by another program since it was opened. "
                              "Overwrite it?")
NOT_A_TAG_FILE = "This is not a valid tag data file or it is corrupted."
DAMAGED = "The data file is damaged. It cannot be open."
LEFT_OUT = ("This file holds more than a tag keeps (at most 64 attributes, each with at most 64 "
            "values). Left out: %s. Saving writes the file without them.")


extents = harness.extents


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


# -- data files written as another program would ------------------------------------------------
# The layouts of docs/file-formats.md, for files that the editor itself cannot make.

def _code(text):
    return struct.pack("<I", int.from_bytes(text.encode(), "big"))


def _body(fields, what=0):
    """A record body; `fields` is a list of (name, type, [values]), a nested record being a
    list of fields itself."""
    out = struct.pack("<II", what, len(fields))
    for name, kind, values in fields:
        encoded = name.encode()
        out += _code(kind) + struct.pack("<II", len(encoded), len(values)) + encoded
        for value in values:
            if kind == "CSTR":
                payload = value.encode() + b"\0"
                out += struct.pack("<I", len(payload)) + payload
            elif kind == "MSGG":
                payload = _body(value)
                out += struct.pack("<I", len(payload)) + payload
            elif kind == "LONG":
                out += struct.pack("<i", value)
            elif kind == "BOOL":
                out += bytes([1 if value else 0])
            elif kind == "FLOT":
                out += struct.pack("<f", value)
            else:
                raise ValueError(kind)
    return out


def _flat(fields):
    body = _body(fields)
    return b"QREC" + struct.pack("<HHI", 1, 0, 12 + len(body)) + body


def write_data_file(path, descriptor_name, descriptor, content_name, content):
    """A resource file with the descriptor (id 0) and the content record (id 1)."""
    resources = [(0, descriptor_name, _flat(descriptor)), (1, content_name, _flat(content))]
    names = b"".join(name.encode() + b"\0" for _, name, _ in resources)
    data_offset = 32 + 32 * len(resources) + len(names)
    table = b""
    name_offset = 0
    for number, name, data in resources:
        table += _code("MSGG") + struct.pack("<iIIQQ", number, name_offset,
                                             zlib.crc32(data), data_offset, len(data))
        name_offset += len(name) + 1
        data_offset += len(data)
    header = (b"\x89QRS\r\n\x1a\n"
              + struct.pack("<IIIQ", 1, len(resources), len(names), data_offset))
    header += struct.pack("<I", zlib.crc32(header + table + names))
    with open(path, "wb") as out:
        out.write(header + table + names + b"".join(data for _, _, data in resources))


def write_tag_file(path, tags):
    """A tag data file; `tags` lists (name, [(attribute, [values])])."""
    content = []
    for name, attributes in tags:
        record = [("name", "CSTR", [name]), ("pair_tag", "BOOL", [True]),
                  ("type", "LONG", [0])]
        if attributes:
            record.append(("attribute", "MSGG", [
                [("name", "CSTR", [attribute]), ("type", "LONG", [1])]
                + ([("value", "CSTR", values)] if values else [])
                for attribute, values in attributes]))
        for field in content:
            if field[0] == name:
                field[2].append(record)
                break
        else:
            content.append((name, "MSGG", [record]))
    write_data_file(path, "Quorin_tag_data_file_descriptor",
                    [("name", "CSTR", ["Written elsewhere"]), ("version", "FLOT", [1.0])],
                    "tags", content)


def write_language_file(path, words):
    write_data_file(path, "Quorin_language_data_file_descriptor",
                    [("name", "CSTR", ["Written elsewhere"]), ("version", "FLOT", [1.0])],
                    "wordsets", [("wordset", "MSGG", [
                        [("wordset_identification", "LONG", [0]), ("word", "CSTR", words)]])])


def read_bytes(path):
    with open(path, "rb") as data:
        return data.read()


def words_of(document, set_id):
    for word_set in document["wordsets"].get("wordset", []):
        if word_set["wordset_identification"] == [set_id]:
            return word_set.get("word", [])
    return None


class Editor:
    """The program in a session, with what a user of its pages does."""

    def __init__(self, session):
        self.session = session
        self.app = session.accessible_app()
        self.window = session.wait_window(TITLE)
        harness.wait_until(lambda: self.session.geometry(self.window)[:2] == (50, 25),
                           what="the window in place")

    # -- finding and pressing things ---------------------------------------------------------

    def click(self, node):
        x, y, width, height = extents(node)
        self.click_at(x + width // 2, y + height // 2)

    def click_at(self, x, y):
        # A synchronous move to where the pointer already is would wait for a motion that
        # never comes.
        pointer = self.session.x.screen().root.query_pointer()
        if (pointer.root_x, pointer.root_y) != (x, y):
            self.session.xdotool("mousemove", "--sync", x, y)
        self.session.xdotool("click", 1)

    def show_page(self, tab_label, page_name, extension):
        tab = harness.wait_until(
            lambda: harness.find_accessible(self.app, role_name="page tab", name=tab_label),
            what="the %s tab" % tab_label)
        self.click(tab)
        self.page = harness.find_accessible(self.app, name=page_name)
        self.extension = extension
        self.tab_label = tab_label
        import pyatspi
        harness.wait_until(lambda: self.page.getState().contains(pyatspi.STATE_SHOWING),
                           what="the page %r shown" % page_name)

    def show_language_page(self):
        self.show_page("Language Editor", "Quorin Language Editor", ".Language")

    def show_tag_page(self):
        self.show_page("Tag Editor", "Quorin Tag Editor", ".Tag")

    def focus(self, title=TITLE):
        """Waits until the window with `title` has the keyboard, as the window manager hands
        it back to the main window when a dialog goes."""
        self.session.wait_focus(self.session.wait_window(title))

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
        """The dialogs (and alerts) with `title` that show: they stand at the top of the
        tree."""
        import pyatspi
        found = []
        for i in range(self.app.childCount):
            node = self.app.getChildAtIndex(i)
            if (node is not None and node.getRoleName() in ("dialog", "alert")
                    and node.name == title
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

    def shown_page(self):
        """The name of the page that shows."""
        import pyatspi
        for name in ("Quorin Tag Editor", "Quorin Language Editor"):
            page = harness.find_accessible(self.app, name=name)
            if page is not None and page.getState().contains(pyatspi.STATE_SHOWING):
                return name
        return None

    def answer(self, text, button, page=None):
        """Waits for the alert with `text` and presses `button` in it; `page`, when given,
        is the page that must show while the alert asks."""
        alert = self.dialog("Alert", containing=text)
        if page is not None:
            shown = self.shown_page()
            if shown != page:
                self.session.screenshot("documents-question-beside-%s" % shown)
            assert shown == page, "%r asks while %r shows" % (text, shown)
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

    def answer_warning(self, button):
        """Presses `button` in the warning about likely mistakes before a save."""
        def find():
            for node in self.dialogs("Alert"):
                if any("likely mistake" in label.name for label in descendants(node, "label")):
                    return node
            return None
        alert = harness.wait_until(find, what="the warning before a save")
        self.click(harness.find_accessible(alert, role_name="push button", name=button))
        self.dialog_gone(alert)

    def save_as(self, name, keys=False, first=False, screenshot=None, warned=False):
        """Save as through the button (or the keys) and the dialog. The first time the dialog
        offers just the extension, and the name is typed before it. `warned`: the document
        holds likely mistakes, and is saved anyway."""
        if keys:
            self.key("ctrl+shift+s")
        else:
            self.press("Save as")
        if warned:
            self.answer_warning("Save anyway")
        dialog = self.dialog("Save As")
        field = harness.find_accessible(dialog, role_name="text", name="File name:")
        self.focus("Save As")
        self.click(field)
        if first:
            harness.wait_until(lambda: text_of(field) == self.extension,
                               what="the preset name")
            self.session.key("Home")
            self.session.type_text(name[:-len(self.extension)])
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

    def save_through_panel(self, name):
        """Ctrl+S on a document without a file: the save panel, where `name` is typed."""
        self.key("ctrl+s")
        dialog = self.choose_file("Save As", name, replace=True)
        self.dialog_gone(dialog)
        path = self.home(name)
        harness.wait_until(lambda: os.path.exists(path), what="the saved file")
        return path

    def drop_file(self, path):
        """Drags `path` from a file manager's window onto the page's help text; returns the
        window's program, which the caller ends once the page has handled the drop."""
        source = DragSource(self.session, [path])
        x, y, width, height = source.frame
        help_text = [node for node in descendants(self.page, "label")
                     if node.name == "" and extents(node)[2] > 100][0]
        hx, hy, hwidth, hheight = extents(help_text)
        self.session.drag((x + width // 2, y + height // 2),
                          (hx + hwidth // 2, hy + hheight // 2))
        return source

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


def start_editor(tag_page=False):
    """Ends the program of the last test, if it still runs, and starts it again."""
    if SESSION.app is not None and SESSION.app.poll() is None:
        SESSION.app.terminate()
        SESSION.app.wait(timeout=10 * harness.SLOWDOWN)
    SESSION.start()
    editor = Editor(SESSION)
    if tag_page:
        editor.show_tag_page()
    else:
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
        other = editor.home("other.Language")
        foreign = editor.home("notes.Language")
        with open(foreign, "w") as out:
            out.write("just some notes\n")
        tag_file = editor.home("table.Tag")
        write_tag_file(tag_file, [("table", [])])
        tag_bytes = read_bytes(tag_file)
        editor.type_into(editor.word_set("Keywords"), " rescued")
        editor.wait_keywords("other words rescued")

        # No question first: neither file would replace the document.
        editor.open_file("notes.Language")
        self.session.screenshot("documents-foreign-file")
        self.assertEqual(editor.answer(NOT_A_LANGUAGE_FILE, "OK"), ["OK"])
        editor.wait_keywords("other words rescued")
        source = editor.drop_file(tag_file)
        self.addCleanup(source.close)
        editor.answer(NOT_A_LANGUAGE_FILE, "OK")
        editor.wait_keywords("other words rescued")
        self.assertEqual(source.next_line(), "drag over copy")
        source.close()

        # The document kept its file, and Ctrl+S saves into it.
        editor.key("ctrl+s")
        harness.wait_until(lambda: words_of(dump(other), 0) == ["other", "words", "rescued"],
                           what="the save into the document's file")
        self.assertEqual(editor.dialogs("Alert") + editor.dialogs("Save As"), [])
        self.assertEqual(read_bytes(foreign), b"just some notes\n")
        self.assertEqual(read_bytes(tag_file), tag_bytes)

        # A document without a file keeps none: Ctrl+S asks where to save.
        editor.press("New")
        editor.wait_keywords("")
        editor.open_file("notes.Language")
        editor.answer(NOT_A_LANGUAGE_FILE, "OK")
        editor.type_into(editor.word_set("Keywords"), "kept")
        editor.wait_keywords("kept")
        path = editor.save_through_panel("rescued.Language")
        self.assertEqual(words_of(dump(path), 0), ["kept"])
        self.assertEqual(read_bytes(foreign), b"just some notes\n")

    def test_5_a_file_dragged_onto_the_page(self):
        editor = self.editor
        editor.type_into(editor.word_set("Keywords"), " unsaved")
        source = DragSource(self.session, [editor.home("words.Language")])
        self.addCleanup(source.close)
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

    def test_6_a_file_changed_by_another_program(self):
        editor = self.editor
        editor.type_into(editor.word_set("Keywords"), " mine")
        editor.wait_keywords("if else while do loop mine")
        # Another program puts its own version in place of the document.
        path = editor.home("words.Language")
        with open(editor.home("other.Language"), "rb") as theirs:
            data = theirs.read()
        with open(path + ".new", "wb") as out:
            out.write(data)
        os.replace(path + ".new", path)

        editor.key("ctrl+s")
        self.session.screenshot("documents-changed-by-another-program")
        self.assertEqual(editor.answer(CHANGED_BY_ANOTHER_PROGRAM, "Cancel"),
                         ["Cancel", "Overwrite"])
        with open(path, "rb") as theirs:
            self.assertEqual(theirs.read(), data)
        editor.wait_keywords("if else while do loop mine")

        editor.key("ctrl+s")
        editor.answer(CHANGED_BY_ANOTHER_PROGRAM, "Overwrite")
        harness.wait_until(lambda: words_of(dump(path), 0)
                           == ["if", "else", "while", "do", "loop", "mine"],
                           what="the overwritten file")
        # Saved: closing asks nothing more about this page.
        self.assertEqual(editor.dialogs("Alert"), [])


def inside(inner, outer):
    x, y, width, height = inner
    ox, oy, owidth, oheight = outer
    return x >= ox and y >= oy and x + width <= ox + owidth and y + height <= oy + oheight


class WordSetBoxesInSight(unittest.TestCase):
    """A box reached by the keyboard is scrolled into sight; an opened file starts at the
    top of every box."""

    LABELS = ["Keywords"] + ["Custom set %d" % i for i in range(1, 9)]

    @classmethod
    def setUpClass(cls):
        cls.session = SESSION
        cls.editor = start_editor()

    def box(self, label):
        return harness.find_accessible(self.editor.page, role_name="panel", name=label)

    def viewport(self):
        # Inside the scroll view's 2-pixel frame, left of its 14-pixel bar.
        x, y, width, height = extents(self.box("Keywords").parent.parent)
        return (x + 2, y + 2, width - 4 - 14, height - 4)

    def wait_in_sight(self, label):
        import pyatspi
        text = descendants(self.box(label), "text")[0]
        harness.wait_until(lambda: text.getState().contains(pyatspi.STATE_FOCUSED),
                           what="the focus in %r" % label)
        try:
            harness.wait_until(lambda: inside(extents(self.box(label)), self.viewport()),
                               what="%r in sight" % label)
        except TimeoutError:
            self.session.screenshot("word-set-out-of-sight")
            raise

    def test_a_box_reached_by_keys_is_scrolled_into_sight(self):
        editor = self.editor
        self.assertFalse(inside(extents(self.box("Custom set 8")), self.viewport()))
        # Back from the name field into the last box, then up and down through them all.
        editor.focus()
        editor.click(editor.field("Name (label):"))
        self.session.key("shift+Tab")
        self.wait_in_sight("Custom set 8")
        for label in reversed(self.LABELS[:-1]):
            self.session.key("ctrl+shift+Tab")
            self.wait_in_sight(label)
        for label in self.LABELS[1:]:
            self.session.key("ctrl+Tab")
            self.wait_in_sight(label)

    def test_an_opened_file_shows_every_box_from_its_start(self):
        editor = self.editor
        editor.focus()
        editor.click(editor.field("Name (label):"))
        self.session.key("shift+Tab")
        self.wait_in_sight("Custom set 8")
        box = editor.word_set("Custom set 8")
        # Enough lines to scroll the box; typing leaves the caret and the view at the end.
        self.session.xdotool("key", "--repeat", 150, "--delay", 2, "w", "o", "r", "d", "space")
        harness.wait_until(lambda: len(text_of(box)) == 750, what="the typed words")
        editor.save_as("long.Language", first=True)
        self.assertNotEqual(box.queryText().caretOffset, 0)

        editor.open_file("long.Language")
        import pyatspi
        box = editor.word_set("Custom set 8")
        harness.wait_until(lambda: len(text_of(box)) == 750, what="the words read back")
        # The first word is where a box's first line stands: at the top of its viewport.
        x, y, width, height = extents(box)
        first = box.queryText().getCharacterExtents(0, pyatspi.DESKTOP_COORDS)
        self.assertTrue(y <= first[1] < y + 20, "the first word at %r in %r"
                        % (first, (x, y, width, height)))
        self.assertEqual(box.queryText().caretOffset, 0)


class TagDocuments(unittest.TestCase):
    """A tag data file built from nothing on the tag page, saved and opened again."""

    @classmethod
    def setUpClass(cls):
        cls.session = SESSION
        cls.editor = start_editor(tag_page=True)

    # -- the tag page as a user sees it -------------------------------------------------------

    def entry_fields(self):
        """The entry fields that show, left to right: tag, attribute, value."""
        import pyatspi
        fields = [node for node in descendants(self.editor.page, "text")
                  if node.name in ENTRY_FIELDS
                  and node.getState().contains(pyatspi.STATE_SHOWING)]
        return sorted(fields, key=lambda node: extents(node)[0])

    def lists(self):
        import pyatspi
        found = [node for node in descendants(self.editor.page, "list")
                 if node.getState().contains(pyatspi.STATE_SHOWING)]
        return sorted(found, key=lambda node: extents(node)[0])

    def items(self, index):
        lists = self.lists()
        if len(lists) <= index:
            return None
        node = lists[index]
        return [node.getChildAtIndex(i).name for i in range(node.childCount)]

    def wait_items(self, index, expected):
        harness.wait_until(lambda: self.items(index) == expected,
                           what="list %d to read %r" % (index, expected))

    def item(self, index, name):
        node = self.lists()[index]
        for i in range(node.childCount):
            if node.getChildAtIndex(i).name == name:
                return node.getChildAtIndex(i)
        self.fail("no %r in list %d" % (name, index))

    def enter(self, field_index, text):
        field = harness.wait_until(lambda: len(self.entry_fields()) > field_index
                                   and self.entry_fields()[field_index],
                                   what="entry field %d" % field_index)
        self.editor.type_into(field, text, replace=True)
        self.session.key("Return")

    def choose_type(self, field_index, downs):
        """Opens a type menu and moves `downs` items down from the marked one."""
        fields = sorted([node for node in descendants(self.editor.page, "combo box")
                         if extents(node)[2] > 0], key=lambda node: extents(node)[0])
        windows = len(self.session.find_windows())
        self.editor.click(fields[field_index])
        harness.wait_until(lambda: len(self.session.find_windows()) > windows,
                           what="the type menu")
        for _ in range(downs):
            self.session.key("Down")
        self.session.key("Return")
        harness.wait_until(lambda: len(self.session.find_windows()) == windows,
                           what="the type menu closed")

    def press_in(self, box, label):
        group = harness.find_accessible(self.editor.page, role_name="panel", name=box)
        self.editor.click(harness.find_accessible(group, role_name="push button", name=label))

    def drag_item(self, index, name, onto):
        x, y, width, height = extents(self.item(index, name))
        tx, ty, _, theight = extents(self.item(index, onto))
        self.session.drag((x + width // 2, y + height // 2), (tx + 20, ty + theight // 3))

    # -- the test --------------------------------------------------------------------------

    def test_a_tag_file_built_saved_and_opened_again(self):
        editor = self.editor
        for name in ("table", "body", "p"):
            self.enter(0, name)
        self.wait_items(0, ["table", "body", "p"])

        editor.click(self.item(0, "table"))
        for name in ("border", "align"):
            self.enter(1, name)
        self.wait_items(1, ["border", "align"])
        # Enumerated, the item after "Plain text".
        editor.click(self.item(1, "align"))
        self.choose_type(1, 1)
        harness.wait_until(lambda: len(self.lists()) == 3, what="the value list")
        for value in ("left", "right"):
            self.enter(2, value)
        self.wait_items(2, ["left", "right"])

        # Retyped: "body" becomes a block tag.
        editor.click(self.item(0, "body"))
        self.choose_type(0, 1)
        # Cloned, and the clone renamed.
        editor.click(self.item(0, "table"))
        self.press_in("Elements", "Clone")
        self.wait_items(0, ["table", "body", "p", "table"])
        field = self.entry_fields()[0]
        editor.type_into(field, "grid", replace=True)
        self.press_in("Elements", "Change")
        self.wait_items(0, ["table", "body", "p", "grid"])
        # Reordered by a real drag: "p" onto "table".
        self.drag_item(0, "p", "table")
        self.wait_items(0, ["p", "table", "body", "grid"])
        editor.type_into(editor.field("Name (label):"), "Quorin Markup", replace=True)
        self.session.key("Return")
        self.session.screenshot("documents-tag-page-built")

        path = editor.save_as("markup.Tag", first=True)
        document = dump(path)
        descriptor = document["Quorin_tag_data_file_descriptor"]
        self.assertEqual(descriptor["name"], ["Quorin Markup"])
        tags = document["tags"]
        self.assertEqual(list(tags), ["p", "table", "body", "grid"])
        table = tags["table"][0]
        body = tags["body"][0]
        grid = tags["grid"][0]
        self.assertEqual(body["type"], [1])
        self.assertEqual(table["type"], [0])
        for tag in (table, grid):
            attributes = tag["attribute"]
            self.assertEqual([attribute["name"] for attribute in attributes],
                             [["border"], ["align"]])
            self.assertEqual(attributes[1]["type"], [1])
            self.assertEqual(attributes[1]["value"], ["left", "right"])

        # Unchanged now: New asks nothing; the file comes back as it was saved.
        editor.press("New")
        self.wait_items(0, [])
        self.assertEqual(editor.dialogs("Alert"), [])
        editor.open_file("markup.Tag")
        self.wait_items(0, ["p", "table", "body", "grid"])
        editor.click(self.item(0, "grid"))
        self.wait_items(1, ["border", "align"])
        editor.click(self.item(1, "align"))
        self.wait_items(2, ["left", "right"])
        self.assertEqual(text_of(editor.field("Name (label):")), "Quorin Markup")
        self.session.screenshot("documents-tag-page-reopened")

    def test_b_a_file_that_is_no_tag_file(self):
        editor = self.editor
        notes = editor.home("notes.Tag")
        with open(notes, "w") as out:
            out.write("just some notes\n")
        editor.open_file("notes.Tag")
        # Both records are missing: both alerts, in this order.
        editor.answer(NOT_A_TAG_FILE, "OK")
        editor.answer(DAMAGED, "OK")
        # The document stays, and so does its file: a save goes there.
        self.wait_items(0, ["p", "table", "body", "grid"])
        self.enter(0, "em")
        self.wait_items(0, ["p", "table", "body", "grid", "em"])
        editor.key("ctrl+s")
        harness.wait_until(lambda: list(dump(editor.home("markup.Tag"))["tags"])
                           == ["p", "table", "body", "grid", "em"],
                           what="the save into the document's file")
        self.assertEqual(editor.dialogs("Alert") + editor.dialogs("Save As"), [])
        self.assertEqual(read_bytes(notes), b"just some notes\n")

    def test_c_a_language_file_chosen_on_the_tag_page(self):
        editor = self.editor
        language = editor.home("words.Language")
        write_language_file(language, ["if", "else"])
        before = read_bytes(language)
        editor.press("New")
        self.wait_items(0, [])
        editor.open_file("words.Language")
        editor.answer(NOT_A_TAG_FILE, "OK")
        editor.answer(DAMAGED, "OK")
        self.enter(0, "td")
        self.wait_items(0, ["td"])
        # The page has no file: Ctrl+S asks where, and the language file is never written.
        editor.key("ctrl+s")
        dialog = editor.dialog("Save As")
        self.session.screenshot("documents-tag-page-save-after-failed-open")
        editor.click(harness.find_accessible(dialog, role_name="push button", name="Cancel"))
        editor.dialog_gone(dialog)
        self.assertEqual(read_bytes(language), before)
        self.wait_items(0, ["td"])

    def test_d_the_order_of_the_tags_survives_a_save(self):
        editor = self.editor
        # The first "td" gets an attribute, so that its clone can be told apart.
        editor.click(self.item(0, "td"))
        self.enter(1, "colspan")
        self.wait_items(1, ["colspan"])
        self.enter(0, "tr")
        self.enter(0, "td")
        self.wait_items(0, ["td", "tr", "td"])
        editor.click(self.item(0, "td"))
        self.wait_items(1, ["colspan"])
        self.press_in("Elements", "Clone")
        self.wait_items(0, ["td", "tr", "td", "td"])
        path = editor.save_as("order.Tag", warned=True)

        editor.press("New")
        self.wait_items(0, [])
        editor.open_file("order.Tag")
        self.wait_items(0, ["td", "tr", "td", "td"])
        self.session.screenshot("documents-tag-order-reopened")
        # The first and the last are the ones with the attribute; each click changes what the
        # attribute list shows.
        for index, expected in ((1, []), (3, ["colspan"]), (2, []), (0, ["colspan"])):
            editor.click(self.lists()[0].getChildAtIndex(index))
            self.wait_items(1, expected)
        # In the file, the tags of one name stand together, each with its place in the list.
        tags = dump(path)["tags"]
        self.assertEqual([[tag["position"] for tag in tags[name]] for name in tags],
                         [[[0], [2], [3]], [[1]]])

    def test_e_a_refused_attribute_or_value_keeps_its_text(self):
        editor = self.editor
        editor.click(self.item(0, "tr"))
        self.wait_items(1, [])
        self.enter(1, "align")
        self.wait_items(1, ["align"])
        self.enter(1, "align")
        editor.answer("This tag already has an attribute of that name.", "OK")
        field = self.entry_fields()[1]
        harness.wait_until(lambda: text_of(field) == "align", what="the name kept")
        self.assertEqual(self.items(1), ["align"])
        self.session.screenshot("documents-refused-attribute")
        # Corrected, it goes in.
        editor.type_into(field, "valign", replace=True)
        self.session.key("Return")
        self.wait_items(1, ["align", "valign"])

        editor.click(self.item(1, "align"))
        self.choose_type(1, 1)
        harness.wait_until(lambda: len(self.lists()) == 3, what="the value list")
        self.enter(2, "left")
        self.wait_items(2, ["left"])
        self.enter(2, "left")
        editor.answer("This attribute already has that value.", "OK")
        harness.wait_until(lambda: text_of(self.entry_fields()[2]) == "left",
                           what="the value kept")
        self.assertEqual(self.items(2), ["left"])

    def test_f_a_file_with_more_than_a_tag_keeps(self):
        editor = self.editor
        path = editor.home("big.Tag")
        write_tag_file(path, [("div", [("a%d" % i, []) for i in range(66)]),
                              ("span", [("class", ["v%d" % i for i in range(65)])])])
        editor.open_file("big.Tag", QUESTION, "No")
        editor.answer(LEFT_OUT % "2 attributes and 1 value", "OK")
        self.wait_items(0, ["div", "span"])
        harness.wait_until(lambda: len(self.items(1) or []) == 64, what="64 attributes")
        self.assertEqual(editor.dialogs("Alert"), [])
        # Marked changed: the user decides whether a save drops the rest.
        editor.press("New")
        editor.answer(QUESTION, "Cancel")
        self.wait_items(0, ["div", "span"])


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

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10 * harness.SLOWDOWN)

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

    def test_the_tag_page_is_asked_first(self):
        session, editor = SESSION, start_editor(tag_page=True)
        tag_field = editor.field("Tag name")
        editor.type_into(tag_field, "section")
        session.key("Return")
        editor.show_language_page()
        editor.type_into(editor.word_set("Keywords"), "loop")
        editor.wait_keywords("loop")

        # "Yes" without a file brings up the tag page's save panel, and nothing else is asked.
        # Each page shows while it asks, though the language page was the one shown.
        session.close_window(editor.window)
        editor.answer(QUESTION, "Yes", page="Quorin Tag Editor")
        dialog = editor.dialog("Save As")
        field = harness.find_accessible(dialog, role_name="text", name="File name:")
        self.assertEqual(text_of(field), ".Tag")
        self.assertEqual(editor.dialogs("Alert"), [])
        editor.click(harness.find_accessible(dialog, role_name="push button", name="Cancel"))
        editor.dialog_gone(dialog)

        # "No" there, then the language page asks; "Cancel" keeps the window.
        editor.show_language_page()
        session.close_window(editor.window)
        editor.answer(QUESTION, "No", page="Quorin Tag Editor")
        editor.answer(QUESTION, "Cancel", page="Quorin Language Editor")
        self.assertIsNone(session.app.poll())
        editor.key("ctrl+q")
        editor.answer(QUESTION, "No", page="Quorin Tag Editor")
        editor.answer(QUESTION, "No", page="Quorin Language Editor")
        code, _, _ = session.app_output(timeout=10)
        self.assertEqual(code, 0)

    def test_an_unchanged_document_quits_without_a_question(self):
        session, editor = self.start()
        editor.key("ctrl+q")
        code, _, _ = session.app_output(timeout=10)
        self.assertEqual(code, 0)


if __name__ == "__main__":
    harness.main_guard(unittest.main)
