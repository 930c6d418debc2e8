#!/usr/bin/python3
"""The word-set boxes' context menu as a user reaches it: a right click on a box, a choice in
the menu, and the saved file read back with quorin-datafile."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from test_documents import Editor, dump, text_of, words_of  # noqa: E402

SESSION = None
# The word tools end the menu: Up from the first item wraps round to them.
DEDUPE = 1
SORT = 2


def setUpModule():
    global SESSION
    SESSION = harness.Session()
    SESSION.__enter__()


def tearDownModule():
    SESSION.__exit__(None, None, None)


def find_prompt(app):
    """The find prompt: a window of the program named "Find", at the top of the tree."""
    import pyatspi

    def find():
        found = [app.getChildAtIndex(i) for i in range(app.childCount)]
        found = [node for node in found if node is not None and node.name == "Find"
                 and node.getState().contains(pyatspi.STATE_SHOWING)]
        return found[0] if len(found) == 1 else None
    return harness.wait_until(find, what="the find prompt")


def prompts(app):
    return [node for node in (app.getChildAtIndex(i) for i in range(app.childCount))
            if node is not None and node.name == "Find"]


class WordTools(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        SESSION.start()
        cls.editor = Editor(SESSION)
        cls.editor.show_language_page()

    def menu_choice(self, box, ups):
        """Opens the box's context menu with a right click and chooses the item `ups` from
        its end by the keys, as the menu's items are (its accessible names are checked by the
        text views' own tests)."""
        x, y, width, height = harness.extents(box)
        self.editor.click_at(x + width - 30, y + height // 2)
        SESSION.xdotool("click", 3)
        harness.wait_until(self.menu_shown, what="the context menu")
        SESSION.screenshot("word-tools-menu")
        for _ in range(ups):
            SESSION.key("Up")
        SESSION.key("Return")

    @staticmethod
    def menu_shown():
        # A popup is a window that the window manager does not manage.
        for window in SESSION._windows():
            try:
                if window.get_attributes().override_redirect:
                    return True
            except Exception:
                continue
        return False

    def test_sort_and_dedupe_from_the_context_menu_are_saved_and_undone(self):
        editor = self.editor
        box = editor.word_set("Keywords")
        editor.type_into(box, "pear Apple fig apple pear")
        editor.wait_keywords("pear Apple fig apple pear")

        self.menu_choice(box, SORT)
        # Not case sensitive: equal words keep their order.
        editor.wait_keywords("Apple apple fig pear pear")
        SESSION.screenshot("word-tools-sorted")
        path = editor.save_as("sorted.Language", first=True)
        self.assertEqual(words_of(dump(path), 0), ["Apple", "apple", "fig", "pear", "pear"])

        self.menu_choice(box, DEDUPE)
        editor.wait_keywords("Apple fig pear")
        editor.key("ctrl+z")
        editor.wait_keywords("Apple apple fig pear pear")
        # Back at the saved text: the title has no mark of changes.
        harness.wait_until(lambda: not SESSION.window_title(editor.window).startswith("*"),
                           what="the title without the changed mark")
        editor.key("ctrl+z")
        editor.wait_keywords("pear Apple fig apple pear")
        harness.wait_until(lambda: SESSION.window_title(editor.window).startswith("*"),
                           what="the title with the changed mark")
        editor.key("ctrl+y")
        editor.key("ctrl+y")
        editor.wait_keywords("Apple fig pear")
        editor.key("ctrl+s")
        harness.wait_until(lambda: words_of(dump(path), 0) == ["Apple", "fig", "pear"],
                           what="the deduplicated words saved")
        self.assertIn("pear", text_of(box))

    def selection(self, box):
        text = box.queryText()
        if text.getNSelections() == 0:
            return None
        start, end = text.getSelection(0)
        return start, end

    def wait_selection(self, box, expected):
        try:
            harness.wait_until(lambda: self.selection(box) == expected,
                               what="the selection %r" % (expected,))
        except TimeoutError:
            SESSION.screenshot("word-tools-find-failed")
            raise AssertionError("the selection is %r, not %r" % (self.selection(box),
                                                                 expected))

    def test_find_asks_for_a_word_and_finds_it_again_both_ways(self):
        editor = self.editor
        box = editor.word_set("Custom set 3")
        editor.type_into(box, "elif if IF fi if")
        editor.key("ctrl+Home")
        editor.key("ctrl+f")
        prompt = find_prompt(editor.app)
        field = harness.find_accessible(prompt, role_name="text", name="Find word:")
        self.assertIsNotNone(field)
        SESSION.wait_focus(SESSION.wait_window("Find"))
        SESSION.type_text("if")
        SESSION.screenshot("word-tools-find-prompt")
        SESSION.key("Return")
        editor.dialog_gone(prompt)
        # Whole words in the language's case rule (not case sensitive here).
        self.wait_selection(box, (5, 7))
        editor.key("F3")
        self.wait_selection(box, (8, 10))
        editor.key("F3")
        self.wait_selection(box, (14, 16))
        editor.key("F3")
        self.wait_selection(box, (5, 7))
        editor.key("shift+F3")
        self.wait_selection(box, (14, 16))

        # A word the box does not hold: the prompt says so, once, and stays for another try.
        editor.key("ctrl+f")
        prompt = find_prompt(editor.app)
        SESSION.wait_focus(SESSION.wait_window("Find"))
        SESSION.key("ctrl+a")
        SESSION.type_text("while")
        SESSION.key("Return")
        note = harness.find_accessible(prompt, name="Find result")
        harness.wait_until(lambda: text_of(note) == '"while" is not in Custom set 3.',
                           what="the note that nothing was found")
        self.assertEqual(len(prompts(editor.app)), 1)
        self.wait_selection(box, (14, 16))
        SESSION.key("Escape")
        editor.dialog_gone(prompt)
        editor.key("F3")
        prompt = find_prompt(editor.app)
        harness.wait_until(lambda: text_of(harness.find_accessible(
            prompt, name="Find result")) == '"while" is not in Custom set 3.',
            what="the note after F3")
        SESSION.key("Escape")
        editor.dialog_gone(prompt)


if __name__ == "__main__":
    harness.main_guard(unittest.main)
