#!/usr/bin/python3
"""Data files of hostile sizes in the real window: a tag whose name is 32 MiB long and a
keyword of 32 MiB. Each opens through the file dialog, shows, and leaves the window answering
within the harness's usual waits; the name is kept whole, and assistive technology hears a
keystroke in the long word as the character typed, not as the whole text again.

The files are written here, in the layout of docs/file-formats.md, as the editor saves them.
"""

import os
import struct
import sys
import time
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import test_documents as documents  # noqa: E402

SIZE = 32 << 20


# -- data files -----------------------------------------------------------------------------

def code(text):
    return struct.pack("<I", int.from_bytes(text.encode(), "big"))


def field(type_code, name, values):
    name = name.encode()
    return code(type_code) + struct.pack("<II", len(name), len(values)) + name + b"".join(values)


def string(text):
    data = (text.encode() if isinstance(text, str) else text) + b"\0"
    return struct.pack("<I", len(data)) + data


def body(fields):
    return struct.pack("<II", 0, len(fields)) + b"".join(fields)


def nested(fields):
    data = body(fields)
    return struct.pack("<I", len(data)) + data


def flattened(fields):
    data = body(fields)
    return b"QREC" + struct.pack("<HHI", 1, 0, 12 + len(data)) + data


def resource_file(path, resources):
    """`resources`: (id, name, data) of 'MSGG' resources, in order."""
    names = b"".join(name.encode() + b"\0" for _, name, _ in resources)
    offset = 32 + 32 * len(resources) + len(names)
    table = b""
    name_offset = 0
    for number, name, data in resources:
        table += code("MSGG") + struct.pack("<iIIQQ", number, name_offset, zlib.crc32(data),
                                            offset, len(data))
        name_offset += len(name) + 1
        offset += len(data)
    head = b"\x89QRS\r\n\x1a\n" + struct.pack("<IIIQ", 1, len(resources), len(names), offset)
    with open(path, "wb") as out:
        out.write(head + struct.pack("<I", zlib.crc32(head + table + names)) + table + names)
        for _, _, data in resources:
            out.write(data)


def long_text():
    # Letters that do not repeat within a line, as a name of no language would look.
    return bytes(b"abcdefghijklmnopqrstuvwxyz"[(i * 7 + i // 26) % 26]
                 for i in range(4096)) * (SIZE // 4096)


def tag(name, type_number):
    return [field("CSTR", "name", [string(name)]), field("BOOL", "pair_tag", [b"\1"]),
            field("LONG", "type", [struct.pack("<i", type_number)])]


def tag_file(path, long_name):
    descriptor = flattened([
        field("CSTR", "name", [string("Hostile")]), field("BOOL", "case_sensitive", [b"\0"]),
        field("CSTR", "doctype_name", [string("HTML")]),
        field("CSTR", "doctype_version", [string("4.0")]),
        field("CSTR", "doctype_DTD", [string("Transitional")]),
        field("FLOT", "version", [struct.pack("<f", 1)]),
        field("FLOT", "editor_version", [struct.pack("<f", 1)])])
    # Filed under its own name, as a save files it: the file holds the name twice.
    tags = flattened([field("MSGG", "first", [nested(tag("first", 0))]),
                      field("MSGG", long_name.decode(), [nested(tag(long_name, 1))])])
    resource_file(path, [(0, "Quorin_tag_data_file_descriptor", descriptor),
                         (1, "tags", tags)])


def language_file(path, long_word):
    descriptor = flattened([
        field("CSTR", "name", [string("Hostile")]), field("BOOL", "case_sensitive", [b"\1"]),
        field("FLOT", "version", [struct.pack("<f", 1)]),
        field("FLOT", "editor_version", [struct.pack("<f", 1)])])
    keywords = [field("LONG", "wordset_identification", [struct.pack("<i", 0)]),
                field("CSTR", "word", [string("before"), string(long_word), string("after")])]
    word_sets = flattened([field("MSGG", "wordset", [nested(keywords)])])
    resource_file(path, [(0, "Quorin_language_data_file_descriptor", descriptor),
                         (1, "wordsets", word_sets)])


# -- the session ----------------------------------------------------------------------------

SESSION = None


def setUpModule():
    global SESSION
    SESSION = harness.Session()
    SESSION.__enter__()


def tearDownModule():
    SESSION.__exit__(None, None, None)


def start_editor(tag_page):
    if SESSION.app is not None and SESSION.app.poll() is None:
        SESSION.app.terminate()
        SESSION.app.wait(timeout=10 * harness.SLOWDOWN)
    SESSION.start()
    editor = documents.Editor(SESSION)
    if tag_page:
        editor.show_tag_page()
    else:
        editor.show_language_page()
    return editor


def ink_in(session, x, y, width, height):
    """Whether the screen rectangle holds a dark pixel, sampled every other pixel."""
    root = session.x.screen().root
    data = root.get_image(x, y, width, height, harness.X.ZPixmap, 0xffffffff).data
    return any(max(data[i:i + 3]) < 128 for i in range(0, len(data), 8))


class LongTagName(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.editor = start_editor(tag_page=True)
        cls.name = long_text()
        tag_file(cls.editor.home("long-name.Tag"), cls.name)

    def tag_list(self):
        import pyatspi

        def leftmost():
            lists = [node for node in documents.descendants(self.editor.page, "list")
                     if node.getState().contains(pyatspi.STATE_SHOWING)]
            return sorted(lists, key=lambda node: documents.extents(node)[0])[0] if lists else None
        return harness.wait_until(leftmost, what="the tag list")

    def test_the_name_shows_whole_and_the_window_answers(self):
        import pyatspi
        editor = self.editor
        path = editor.home("long-name.Tag")
        opened = os.stat(path).st_ino
        editor.open_file("long-name.Tag")
        tags = self.tag_list()
        # The long name's own item is not read: assistive technology would get 32 MiB.
        harness.wait_until(lambda: tags.childCount == 2, what="the two tags")
        # Asked for afresh each time: the list's items are made anew when it changes.
        item = tags.getChildAtIndex
        self.assertEqual(item(0).name, "first")

        def selected(index):
            def check():
                node = item(index)
                return node is not None and node.getState().contains(pyatspi.STATE_SELECTED)
            return check
        harness.wait_until(selected(0), what="the first tag selected")
        # The row, not selected, is written on from its start to the list's right edge.
        x, y, width, height = documents.extents(item(1))
        SESSION.screenshot("long-name-shown")
        self.assertTrue(ink_in(SESSION, x + 4, y + 2, 20, height - 4)
                        and ink_in(SESSION, x + width - 24, y + 2, 20, height - 4),
                        "the long name does not fill its row")

        # The window answers: clicks select, a new tag comes in, a save goes through.
        editor.click(item(1))
        harness.wait_until(selected(1), what="the long tag selected")
        editor.click(item(0))
        harness.wait_until(selected(0), what="the first tag selected again")
        entry = harness.find_accessible(editor.page, role_name="text", name="Tag name")
        editor.type_into(entry, "added", replace=True)
        SESSION.key("Return")
        harness.wait_until(lambda: tags.childCount == 3, what="the added tag")
        editor.key("ctrl+s")
        # A save puts a new file in the old one's place.
        harness.wait_until(lambda: os.stat(path).st_ino != opened, what="the save")
        saved = documents.dump(path)["tags"]
        names = list(saved)
        self.assertEqual((names[0], names[2]), ("first", "added"))
        self.assertEqual(saved[names[1]][0]["name"], [self.name.decode()])


class LongWord(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.editor = start_editor(tag_page=False)
        language_file(cls.editor.home("long-word.Language"), long_text())

    def test_the_word_shows_and_a_keystroke_is_heard_as_itself(self):
        import pyatspi
        from gi.repository import GLib
        editor = self.editor
        heard = []

        def listen(event):
            if isinstance(event.any_data, str):
                heard.append((event.type, event.detail1, len(event.any_data)))

        editor.open_file("long-word.Language")
        box = editor.word_set("Keywords")
        count = len("before ") + SIZE + len(" after ")
        harness.wait_until(lambda: box.queryText().characterCount == count,
                           what="the keywords read")
        # The word starts the second line, at the box's left, below "before".
        text = box.queryText()
        bx, by, bwidth, bheight = documents.extents(box)
        first = text.getCharacterExtents(0, pyatspi.DESKTOP_COORDS)
        word = text.getCharacterExtents(len("before "), pyatspi.DESKTOP_COORDS)
        self.assertTrue(bx <= word[0] < bx + 10 and first[1] < word[1] < by + bheight,
                        "the word starts at %r in %r" % (word, (bx, by, bwidth, bheight)))
        SESSION.screenshot("long-word-shown")
        self.assertTrue(ink_in(SESSION, bx + bwidth - 40, word[1], 30, word[3]),
                        "the word's first line is not filled")

        pyatspi.Registry.registerEventListener(listen, "object:text-changed")
        try:
            editor.click(box)
            SESSION.key("End")
            SESSION.key("x")
            context = GLib.MainContext.default()

            def typed():
                while context.iteration(False):
                    pass
                return box.queryText().characterCount == count + 1 and heard

            harness.wait_until(typed, what="the keystroke")
            # Whatever else comes after the key, it is as small.
            deadline = time.monotonic() + 0.5
            while time.monotonic() < deadline:
                typed()
                time.sleep(0.01)
        finally:
            pyatspi.Registry.deregisterEventListener(listen, "object:text-changed")
        self.assertTrue(all(length <= 64 for _, _, length in heard),
                        "assistive technology heard %r" % heard[:4])
        # And the rest of the window answers as before.
        editor.type_into(editor.field("Name (label):"), "Quorin", replace=True)
        harness.wait_until(lambda: documents.text_of(editor.field("Name (label):")) == "Quorin",
                           what="the typed name")


if __name__ == "__main__":
    harness.main_guard(unittest.main)
