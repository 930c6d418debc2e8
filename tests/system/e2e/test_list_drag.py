#!/usr/bin/python3
"""Real drags under X: items of a list reordered with the mouse, as on the tag page.

The program is a small window with two lists (tests/platform/interface/list/demo) that reorder
their items by dragging; it writes to standard output when a drag it began is over and each list's order after
every drop the list handles.
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

TITLE = "List drag demo"


class ListDrag(harness.SessionTestCase):
    PROGRAM = os.path.join(harness.binary_dir(), "tests", "list_drag_demo")

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.output = harness.Output(cls.session.app.stdout)
        cls.items = {}
        cls.lists = {}
        while True:
            words = cls.output.next_line().split()
            if words[0] == "ready":
                break
            box = tuple(int(value) for value in words[-4:])
            if words[0] == "item":
                cls.items[(words[1], int(words[2]))] = box
            else:
                cls.lists[words[1]] = box
        cls.session.wait_window(TITLE)

    def middle(self, name, index):
        left, top, right, bottom = self.items[(name, index)]
        return ((left + right) // 2, (top + bottom) // 2)

    def drag(self, start, end, source="left"):
        """Drags from `start` to `end`; the answer of the list the drop landed on."""
        self.session.drag(start, end, steps=12)
        # The drag is over before the window handles its drop.
        self.assertEqual(self.output.next_line(), source + ": drag over")
        return self.output.next_line()

    def test_assistive_technology_reads_the_items_by_their_text(self):
        app = self.session.accessible_app()
        lists = harness.wait_until(
            lambda: [node for _, node in harness.accessible_walk(app)
                     if node.getRoleName() == "list"] or None, what="the lists")
        self.assertEqual([node.name for node in lists], ["left", "right"])
        left, right = lists
        children = [left.getChildAtIndex(i) for i in range(left.childCount)]
        self.assertEqual([child.name for child in children], ["a", "b", "c", "d", "e"])
        self.assertEqual({child.getRoleName() for child in children}, {"list item"})
        self.assertEqual(right.childCount, 5)

    def test_items_are_reordered_by_real_drags(self):
        # e onto b: e ends just before b.
        self.assertEqual(self.drag(self.middle("left", 4), self.middle("left", 1)),
                         "left: a e b c d")
        # a below the last item: a goes last.
        left, top, right, bottom = self.lists["left"]
        below = ((left + right) // 2, bottom - 10)
        self.assertEqual(self.drag(self.middle("left", 0), below), "left: e b c d a")
        # An item dropped on itself stays.
        x, y = self.middle("left", 2)
        self.assertEqual(self.drag((x - 6, y - 3), (x + 6, y + 3)), "left: e b c d a")
        # A drag begun in the other list is not this list's to reorder.
        self.assertEqual(self.drag(self.middle("left", 0), self.middle("right", 3)),
                         "right: ignored a drop from elsewhere")
        self.assertEqual(self.drag(self.middle("right", 0), self.middle("right", 4), "right"),
                         "right: w x y v z")
        self.session.screenshot("list-drag")


if __name__ == "__main__":
    harness.main_guard(unittest.main)
