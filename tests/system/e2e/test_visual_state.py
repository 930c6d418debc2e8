#!/usr/bin/python3
"""What the editor shows beyond its documents: only the field being typed into shows a
selection, a type field without a tag or attribute shows no kind, alerts and panels open over
the window and centred on it, and showing words of any script leaves standard error empty.
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import test_documents as documents  # noqa: E402

extents = harness.extents
focused = harness.focused

SESSION = None


def setUpModule():
    global SESSION
    SESSION = harness.Session()
    SESSION.__enter__()


def tearDownModule():
    SESSION.__exit__(None, None, None)


def start_editor(tag_page=False):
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


def frame_of(session, window):
    """The window with the frame the window manager put around it: (x, y, width, height)."""
    x, y, width, height = session.geometry(window)
    atom = session.x.intern_atom("_NET_FRAME_EXTENTS")
    prop = window.get_full_property(atom, 0)
    left, right, top, bottom = prop.value if prop is not None else (0, 0, 0, 0)
    return (x - left, y - top, width + left + right, height + top + bottom)


def centre(box):
    x, y, width, height = box
    return (x + width / 2, y + height / 2)


class FieldsAndTypes(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = SESSION
        cls.editor = start_editor(tag_page=True)

    def field(self, label):
        return harness.find_accessible(self.editor.page, role_name="text", name=label)

    def click_into(self, node):
        self.editor.focus()
        self.editor.click(node)
        harness.wait_until(lambda: focused(node), what="the focus in %r" % node.name)

    def tab_to(self, node):
        self.editor.focus()
        for _ in range(10):
            self.session.key("Tab")
            try:
                harness.wait_until(lambda: focused(node), timeout=0.5)
                return
            except TimeoutError:
                continue
        self.fail("Tab never reached %r" % node.name)

    def wait_looks(self, box, expected, what):
        try:
            harness.wait_until(lambda: self.session.region(box) == expected, timeout=3,
                               what=what)
        except TimeoutError:
            self.session.screenshot("visual-" + what.replace(" ", "-"))
            raise

    def test_a_only_the_field_typed_into_shows_a_selection(self):
        labels = ["Name (label):", "Name:", "Version:", "DTD:", "Data File version:"]
        fields = [self.field(label) for label in labels]
        boxes = [extents(node) for node in fields]
        self.editor.focus()
        before = [self.session.region(box) for box in boxes]

        # Tab selects the whole text of each field it reaches.
        self.click_into(fields[0])
        for node in fields[1:]:
            self.tab_to(node)
        self.session.screenshot("visual-language-fields-tabbed")
        harness.wait_until(lambda: self.session.region(boxes[-1]) != before[-1], timeout=3,
                           what="the selection in the last field")
        for label, box, looked in zip(labels[:-1], boxes, before):
            with self.subTest(field=label):
                self.wait_looks(box, looked, "%s as before" % label)

    # -- the type fields --------------------------------------------------------------------

    def entry_fields(self):
        """The entry fields that show, left to right: tag, attribute, value."""
        import pyatspi
        fields = [node for node in documents.descendants(self.editor.page, "text")
                  if node.name in documents.ENTRY_FIELDS
                  and node.getState().contains(pyatspi.STATE_SHOWING)]
        return sorted(fields, key=lambda node: extents(node)[0])

    def type_fields(self):
        """The tag type field, then the attribute type field."""
        fields = [node for node in documents.descendants(self.editor.page, "combo box")
                  if extents(node)[2] > 0]
        return sorted(fields, key=lambda node: extents(node)[0])

    def enter(self, index, text):
        self.editor.type_into(self.entry_fields()[index], text, replace=True)
        self.session.key("Return")

    def press_in(self, box, label):
        group = harness.find_accessible(self.editor.page, role_name="panel", name=box)
        self.editor.click(harness.find_accessible(group, role_name="push button", name=label))

    def new_document(self):
        """New on a changed page, its changes given up."""
        self.editor.press("New")
        self.editor.answer(documents.QUESTION, "No")

    def test_b_a_type_field_without_a_tag_or_attribute_shows_no_kind(self):
        boxes = [extents(node) for node in self.type_fields()]
        self.editor.focus()
        empty = [self.session.region(box) for box in boxes]

        def remove_attribute():
            self.press_in("Attributes", "Remove")

        def remove_tag():
            self.press_in("Elements", "Remove")

        # What takes the tag or the attribute away, and which type fields then have none.
        cases = [("the attribute removed", remove_attribute, [1]),
                 ("the tag removed", remove_tag, [0, 1]),
                 ("New", self.new_document, [0, 1])]
        for what, action, blank in cases:
            with self.subTest(what):
                self.enter(0, "a")
                self.enter(1, "href")
                # A new tag is an inline one, a new attribute plain text: both show a kind.
                for box, looked in zip(boxes, empty):
                    harness.wait_until(lambda: self.session.region(box) != looked, timeout=5,
                                       what="a kind shown")
                action()
                for index in blank:
                    self.wait_looks(boxes[index], empty[index],
                                    "type field %d without a kind after %s" % (index, what))
                if action != self.new_document:
                    self.new_document()


class Placement(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = SESSION
        cls.editor = start_editor()

    def assert_over_the_window(self, title):
        main = frame_of(self.session, self.editor.window)
        dialog = frame_of(self.session, self.session.wait_window(title))
        x, y, width, height = dialog
        mx, my, mwidth, mheight = main
        self.session.screenshot("visual-placed-%s" % title.replace(" ", "-"))
        (cx, cy), (mcx, mcy) = centre(dialog), centre(main)
        self.assertLessEqual(abs(cx - mcx), 2, "%r at %r, the window at %r" % (title, dialog, main))
        self.assertLessEqual(abs(cy - mcy), 2, "%r at %r, the window at %r" % (title, dialog, main))
        self.assertTrue(x >= mx and y >= my and x + width <= mx + mwidth
                        and y + height <= my + mheight, "%r at %r, the window at %r"
                        % (title, dialog, main))

    def test_panels_and_alerts_open_over_the_window_centred_on_it(self):
        editor = self.editor
        with open(editor.home("notes.Language"), "w") as out:
            out.write("just some notes\n")

        editor.press("Open")
        editor.dialog("Open")
        self.assert_over_the_window("Open")
        # The alert comes while the panel that was the active window goes.
        dialog = editor.choose_file("Open", "notes.Language", replace=True)
        editor.dialog_gone(dialog)
        alert = editor.dialog("Alert", containing=documents.NOT_A_LANGUAGE_FILE)
        self.assert_over_the_window("Alert")
        editor.answer(documents.NOT_A_LANGUAGE_FILE, "OK")
        editor.dialog_gone(alert)

        editor.type_into(editor.word_set("Keywords"), "word")
        editor.press("New")
        editor.dialog("Alert", containing=documents.QUESTION)
        self.assert_over_the_window("Alert")
        editor.answer(documents.QUESTION, "Cancel")

        editor.press("Save as")
        panel = editor.dialog("Save As")
        self.assert_over_the_window("Save As")
        editor.focus("Save As")
        self.session.key("Escape")
        editor.dialog_gone(panel)


class StandardError(unittest.TestCase):
    # Scripts whose shaping Qt checks font by font: where no installed font covers one, Qt
    # used to warn once for every font it tried.
    WORDS = "नमस्ते 你好 مرحبا Привет Grüße"

    def test_words_of_any_script_leave_standard_error_empty(self):
        editor = start_editor()
        box = editor.word_set("Keywords")
        editor.type_into(box, "")
        # xdotool types a character outside the keyboard's map through a key it remaps on
        # the fly. A key that comes before the program has read the new map is lost (and a
        # second remapping may overtake the first): one character at a time, each once the
        # last has arrived, again when it never does.
        typed = ""
        for character in self.WORDS:
            for _ in range(3):
                SESSION.xdotool("type", character)
                try:
                    harness.wait_until(lambda: documents.text_of(box) != typed, timeout=2)
                    break
                except TimeoutError:
                    continue
            typed += character
            self.assertEqual(documents.text_of(box), typed)
        SESSION.screenshot("visual-words-of-any-script")
        editor.key("ctrl+q")
        # No gives the words up, and the program ends.
        alert = editor.dialog("Alert", containing=documents.QUESTION)
        # Placed and mapped by the window manager once it has the keyboard.
        editor.focus("Alert")
        editor.click(harness.find_accessible(alert, role_name="push button", name="No"))
        code, out, err = SESSION.app_output()
        self.assertEqual(code, 0)
        self.assertEqual(err, "")
        self.assertEqual(out, "")


if __name__ == "__main__":
    harness.main_guard(unittest.main)
