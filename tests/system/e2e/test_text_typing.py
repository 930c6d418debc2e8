#!/usr/bin/python3
"""Real typing under X into a word box and a labelled field, read back through assistive
technology.

The program (tests/platform/interface/text/demo) is a window with a text view in a scroll view and
a text control; it writes where both are on the screen, every call of the box's text hooks, and the
field's text each time the field invokes.
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

TITLE = "Text demo"


def text_of(node):
    return node.queryText().getText(0, -1)


class TextTyping(harness.SessionTestCase):
    PROGRAM = os.path.join(harness.binary_dir(), "tests", "text_demo")

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.output = harness.Output(cls.session.app.stdout)
        cls.frames = {}
        while True:
            words = cls.output.next_line().split()
            if words[0] == "ready":
                break
            cls.frames[words[0]] = tuple(int(value) for value in words[1:])
        cls.session.wait_window(TITLE)

    def click(self, what, dx=20, dy=10):
        left, top, _, _ = self.frames[what]
        self.session.click(left + dx, top + dy)

    def accessible(self, name):
        app = self.session.accessible_app()
        return harness.wait_until(
            lambda: harness.find_accessible(app, role_name="text", name=name),
            what="the text named " + name)

    def test_a_assistive_technology_reads_the_field_by_its_label(self):
        field = self.accessible("Name (label):")
        self.assertEqual(text_of(field), "PHP 4.0")
        self.assertEqual(text_of(self.accessible("words")), "")
        # The text view's own name is on its text, not twice in the tree.
        app = self.session.accessible_app()
        named = [node.getRoleName() for _, node in harness.accessible_walk(app)
                 if node.name == "words"]
        self.assertEqual(named, ["text"])

    def test_b_each_key_reaches_the_hooks_once(self):
        self.click("box")
        self.session.type_text("if else")
        self.assertEqual(self.output.next_lines(7),
                         ["insert 0 i", "insert 1 f", "insert 2  ", "insert 3 e", "insert 4 l",
                          "insert 5 s", "insert 6 e"])
        self.session.key("BackSpace")
        self.assertEqual(self.output.next_line(), "delete 6 7")
        # Undo takes back the deletion alone, then the typing before it.
        self.session.key("ctrl+z")
        self.assertEqual(self.output.next_line(), "insert 6 e")
        self.session.key("ctrl+z")
        self.assertEqual(self.output.next_line(), "delete 0 7")
        self.session.key("ctrl+shift+z")
        self.assertEqual(self.output.next_line(), "insert 0 if else")
        box = self.accessible("words")
        harness.wait_until(lambda: text_of(box) == "if else", what="the box's text")

        # The field commits when the focus leaves it after a change.
        self.click("field")
        self.session.key("End")
        self.session.type_text("5")
        self.click("box")
        self.assertEqual(self.output.next_line(), "invoked PHP 4.05")
        field = self.accessible("Name (label):")
        self.assertEqual(text_of(field), "PHP 4.05")
        self.session.screenshot("text-typing")


if __name__ == "__main__":
    harness.main_guard(unittest.main)
