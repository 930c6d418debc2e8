#!/usr/bin/python3
"""The editor worked from the keyboard: the tab strip's keys and the page keys that work from
anywhere in the window, the focus mark of the strip, a list and a button, Enter and Space on a
focused button, and the keys of an alert (first letters, Escape, Enter on the focused button).
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import test_documents as documents  # noqa: E402

QUESTION = documents.QUESTION
extents = harness.extents
focused = harness.focused

# One X server and one pair of buses for the whole file, as in test_documents.
SESSION = None


def setUpModule():
    global SESSION
    SESSION = harness.Session()
    SESSION.__enter__()


def tearDownModule():
    SESSION.__exit__(None, None, None)


def start_editor():
    if SESSION.app is not None and SESSION.app.poll() is None:
        SESSION.app.terminate()
        SESSION.app.wait(timeout=10 * harness.SLOWDOWN)
    SESSION.start()
    return documents.Editor(SESSION)


class KeyboardTestCase(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = SESSION
        cls.editor = start_editor()
        cls.strip = harness.wait_until(
            lambda: harness.find_accessible(cls.editor.app, role_name="page tab list"),
            what="the tab strip")

    def tab(self, label):
        return harness.find_accessible(self.strip, role_name="page tab", name=label)

    def selected_tab(self):
        import pyatspi
        for i in range(self.strip.childCount):
            tab = self.strip.getChildAtIndex(i)
            if tab.getState().contains(pyatspi.STATE_SELECTED):
                return tab.name
        return None

    def wait_selected(self, label):
        try:
            harness.wait_until(lambda: self.selected_tab() == label, what="%r selected" % label)
        except TimeoutError:
            self.session.screenshot("keyboard-%s-not-selected" % label.replace(" ", "-"))
            raise

    def show(self, label):
        if self.selected_tab() != label:
            self.editor.click(self.tab(label))
            self.wait_selected(label)
        page = {"Tag Editor": "Quorin Tag Editor",
                "Language Editor": "Quorin Language Editor"}[label]
        self.editor.page = harness.find_accessible(self.editor.app, name=page)

    def tab_to(self, node, back=False, window=documents.TITLE, presses=40):
        """Presses Tab (or Shift+Tab) in `window` until `node` has the focus."""
        self.editor.focus(window)
        for _ in range(presses):
            if focused(node):
                return
            self.session.key("shift+Tab" if back else "Tab")
            try:
                harness.wait_until(lambda: focused(node), timeout=0.5)
                return
            except TimeoutError:
                continue
        self.session.screenshot("keyboard-focus-not-reached")
        self.fail("Tab never reached %s %r" % (node.getRoleName(), node.name))

    def click_into(self, node):
        self.editor.focus()
        self.editor.click(node)
        harness.wait_until(lambda: focused(node), what="the focus in %r" % node.name)

    def tag_name_field(self):
        group = harness.find_accessible(self.editor.page, role_name="panel", name="Elements")
        return documents.descendants(group, "text")[0]

    def tag_list(self):
        group = harness.find_accessible(self.editor.page, role_name="panel", name="Elements")
        return documents.descendants(group.parent, "list")[0]


class PagesByKeys(KeyboardTestCase):
    def focus_the_strip(self):
        self.show("Tag Editor")
        self.click_into(self.tag_name_field())
        self.tab_to(self.strip, back=True)

    def test_a_the_strip_takes_left_and_right(self):
        self.focus_the_strip()
        for key, expected in (("Right", "Language Editor"), ("Left", "Tag Editor"),
                              # Round the end.
                              ("Left", "Language Editor"), ("Right", "Tag Editor")):
            self.session.key(key)
            self.wait_selected(expected)
            self.assertTrue(focused(self.strip), "the strip keeps the focus")

    def test_b_page_keys_work_from_anywhere_in_the_window(self):
        editor = self.editor

        def button(label, after):
            # Tabbing from a field before it, past no word-set box, which takes Tab itself.
            def reach():
                self.click_into(after())
                self.tab_to(harness.find_accessible(editor.page, role_name="push button",
                                                    name=label))
            return reach

        def list_of_tags():
            self.click_into(self.tag_name_field())
            self.tab_to(self.tag_list(), back=True)

        # The page shown, how the focus gets somewhere on it, the keys and the page they show.
        cases = [
            ("Tag Editor", lambda: self.click_into(self.tag_name_field()), "ctrl+Tab",
             "Language Editor"),
            ("Language Editor", lambda: self.click_into(editor.field("Name (label):")),
             "ctrl+shift+Tab", "Tag Editor"),
            ("Tag Editor", list_of_tags, "ctrl+Next", "Language Editor"),
            ("Language Editor", lambda: self.click_into(editor.word_set("Keywords")),
             "ctrl+Prior", "Tag Editor"),
            ("Tag Editor", button("Clone", self.tag_name_field), "ctrl+Tab", "Language Editor"),
            ("Language Editor", button("Open", lambda: editor.field("Data File version:")),
             "ctrl+Next", "Tag Editor"),
        ]
        for page, reach, keys, expected in cases:
            with self.subTest(page=page, keys=keys):
                self.show(page)
                reach()
                self.session.key(keys)
                self.wait_selected(expected)
                # The focus does not stay behind in the page that went: the strip has it.
                harness.wait_until(lambda: focused(self.strip), what="the focus on the strip")

    def test_c_in_a_word_set_box_control_tab_still_moves_to_the_next_box(self):
        editor = self.editor
        self.show("Language Editor")
        self.click_into(editor.word_set("Keywords"))
        self.session.key("ctrl+Tab")
        harness.wait_until(lambda: focused(editor.word_set("Custom set 1")),
                           what="the focus in Custom set 1")
        self.assertEqual(self.selected_tab(), "Language Editor")
        self.session.key("ctrl+Next")
        self.wait_selected("Tag Editor")


class FocusMarks(KeyboardTestCase):
    def test_the_focused_strip_list_and_button_are_marked(self):
        self.show("Tag Editor")
        field = self.tag_name_field()
        lst = self.tag_list()
        change = harness.find_accessible(self.editor.page, role_name="push button",
                                         name="Change")
        x, y, width, height = extents(lst)
        # The list with the frame around it, which the scroll view draws.
        boxes = {
            "strip": extents(self.tab("Tag Editor")),
            "list": (x - 2, y - 2, width + 4, height + 4),
            "button": extents(change),
        }
        self.click_into(field)
        unfocused = {name: self.session.region(box) for name, box in boxes.items()}
        self.session.screenshot("keyboard-nothing-marked")

        for name, node, back in (("list", lst, True), ("strip", self.strip, True),
                                 ("button", change, False)):
            with self.subTest(control=name):
                self.tab_to(node, back=back)
                box = boxes[name]
                try:
                    harness.wait_until(lambda: self.session.region(box) != unfocused[name],
                                       timeout=3, what="a focus mark on the %s" % name)
                except TimeoutError:
                    self.session.screenshot("keyboard-no-mark-on-%s" % name)
                    raise
                self.session.screenshot("keyboard-%s-marked" % name)
                # Every other control looks as it did without the focus.
                for other, other_box in boxes.items():
                    if other != name:
                        harness.wait_until(
                            lambda: self.session.region(other_box) == unfocused[other],
                            timeout=3, what="no mark left on the %s" % other)


class ButtonsAndAlertsByKeys(KeyboardTestCase):
    def make_changed(self):
        editor = self.editor
        self.show("Language Editor")
        editor.type_into(editor.word_set("Keywords"), "word ")
        harness.wait_until(lambda: editor.keywords() != "", what="a word in the keywords")
        return editor.keywords()

    def ask(self, by_keys=False):
        """A changed page, and the question after New, pressed with Enter or clicked."""
        kept = self.make_changed()
        if by_keys:
            # From the field before the buttons: Tab in a word-set box types a tab.
            self.click_into(self.editor.field("Data File version:"))
            new = harness.find_accessible(self.editor.page, role_name="push button",
                                          name="New")
            self.tab_to(new)
            self.session.key("Return")
        else:
            self.editor.press("New")
        return kept, self.answer_keys()

    def answer_keys(self):
        """The question, with the keyboard in it."""
        alert = self.editor.dialog("Alert", containing=QUESTION)
        self.editor.focus("Alert")
        return alert

    def wait_gone(self, alert):
        try:
            self.editor.dialog_gone(alert)
        except TimeoutError:
            self.session.screenshot("keyboard-alert-stays")
            raise

    def cancelled(self, kept):
        self.editor.focus()
        self.assertEqual(self.editor.keywords(), kept)
        self.assertEqual(self.editor.dialogs("Save As"), [])

    def test_a_enter_and_space_press_the_focused_button(self):
        editor = self.editor
        # Enter on New asks; Enter on the alert's Cancel, focused by Tab, is Cancel.
        kept, alert = self.ask(by_keys=True)
        cancel = harness.find_accessible(alert, role_name="push button", name="Cancel")
        self.tab_to(cancel, window="Alert")
        self.session.key("Return")
        self.wait_gone(alert)
        self.cancelled(kept)

        # The focus is back on New: Space asks too, and Space on No answers No.
        new = harness.find_accessible(editor.page, role_name="push button", name="New")
        harness.wait_until(lambda: focused(new), what="the focus back on New")
        self.session.key("space")
        alert = self.answer_keys()
        self.tab_to(harness.find_accessible(alert, role_name="push button", name="No"),
                    window="Alert")
        self.session.key("space")
        self.wait_gone(alert)
        editor.wait_keywords("")

    def test_b_an_alert_answers_first_letters_and_escape(self):
        editor = self.editor
        for key, answer in (("Escape", "Cancel"), ("c", "Cancel"), ("Y", "Yes"), ("n", "No")):
            with self.subTest(key=key):
                kept, alert = self.ask()
                self.session.key(key)
                self.wait_gone(alert)
                if answer == "Cancel":
                    self.cancelled(kept)
                elif answer == "Yes":
                    # No file yet: Yes goes to the save panel, and closing it keeps the words.
                    panel = editor.dialog("Save As")
                    editor.focus("Save As")
                    self.session.key("Escape")
                    editor.dialog_gone(panel)
                    self.cancelled(kept)
                else:
                    editor.wait_keywords("")


if __name__ == "__main__":
    harness.main_guard(unittest.main)
