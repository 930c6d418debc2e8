#!/usr/bin/python3
"""The Language Editor page as a user and as assistive technology see it."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

LABELS = ["Keywords"] + ["Custom set %d" % i for i in range(1, 9)]
HELP = ("Enter words of this language to the boxes on the left. "
        "Spaces are used as separators. ")


extents = harness.extents


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def inside(inner, outer):
    x, y, width, height = inner
    ox, oy, owidth, oheight = outer
    return x >= ox and y >= oy and x + width <= ox + owidth and y + height <= oy + oheight


def overlap(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def descendants(node, role_name=None):
    return [child for _, child in harness.accessible_walk(node)
            if child is not node and (role_name is None or child.getRoleName() == role_name)]


class LanguagePage(harness.EditorTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        tab = harness.wait_until(
            lambda: harness.find_accessible(cls.app, role_name="page tab",
                                            name="Language Editor"),
            what="the Language Editor tab")
        x, y, width, height = extents(tab)
        cls.session.click(x + width // 2, y + height // 2)
        cls.page = harness.find_accessible(cls.app, name="Quorin Language Editor")
        harness.wait_until(lambda: cls.page.getState().contains(cls.showing()),
                           what="the language page shown")

    @staticmethod
    def showing():
        import pyatspi
        return pyatspi.STATE_SHOWING

    def word_set(self, label):
        # Qt shows a grouping to AT-SPI as a panel.
        group = harness.find_accessible(self.page, role_name="panel", name=label)
        self.assertIsNotNone(group, "a grouping named %r" % label)
        texts = descendants(group, "text")
        self.assertEqual(len(texts), 1, "the %r box holds one text view" % label)
        return group, texts[0]

    def test_1_everything_on_the_page_is_in_the_tree(self):
        for label in LABELS:
            self.word_set(label)
        name = harness.find_accessible(self.page, role_name="text", name="Name (label):")
        self.assertIsNotNone(name)
        self.assertEqual(text_of(name), "PHP 4.0")
        version = harness.find_accessible(self.page, role_name="text",
                                          name="Data File version:")
        self.assertIsNotNone(version)
        self.assertEqual(text_of(version), "1.00")
        box = harness.find_accessible(self.page, role_name="check box",
                                      name="Case sensitive language")
        self.assertIsNotNone(box)
        language = harness.find_accessible(self.page, role_name="panel", name="Language")
        self.assertIsNotNone(language)
        self.assertIsNotNone(harness.find_accessible(language, role_name="text",
                                                     name="Name (label):"))
        helps = [node for node in descendants(self.page, "label")
                 if self._text_or_none(node) == HELP]
        self.assertEqual(len(helps), 1, "the help text is readable")
        buttons = descendants(self.page, "push button")
        self.assertEqual([node.name for node in buttons], ["New", "Open", "Save", "Save as"])

        # Nothing on the right-hand side runs into anything else. (A text control's label
        # spans the whole control, under its field, so it is not one of the parts.)
        parts = [name, version, box, helps[0]] + buttons
        for i, a in enumerate(parts):
            for b in parts[i + 1:]:
                self.assertFalse(overlap(extents(a), extents(b)),
                                 "%s %r overlaps %s %r" % (a.getRoleName(), a.name,
                                                          b.getRoleName(), b.name))

    @staticmethod
    def _text_or_none(node):
        try:
            return text_of(node)
        except Exception:
            return None

    def test_2_typed_words_reach_the_box(self):
        group, text = self.word_set("Custom set 1")
        x, y, width, height = extents(text)
        self.session.click(x + width // 2, y + height // 2)
        self.session.type_text("alpha beta\tgamma")
        harness.wait_until(lambda: text_of(text) == "alpha beta\tgamma",
                           what="the typed words in the box")
        self.session.screenshot("language-page-typed")

    def test_3_scrolled_to_its_end_the_last_box_is_whole(self):
        last, _ = self.word_set("Custom set 8")
        first, _ = self.word_set("Keywords")
        # The container's bar is the tallest one; the boxes' own bars are 80 pixels or less.
        bar = max(descendants(self.page, "scroll bar"), key=lambda node: extents(node)[3])
        self.assertEqual(bar.queryValue().maximumValue, 498)
        viewport = self.viewport_of(first)
        self.assertFalse(inside(extents(last), viewport), "the last box starts hidden")
        x, y, width, height = extents(bar)
        # Clicks in the trough below the knob page down, one box at a time. The pointer stays
        # where it is after the first click (a synchronous move to the same place would wait
        # for a motion that never comes).
        self.session.xdotool("mousemove", "--sync", x + width // 2, y + height - 20)
        for _ in range(20):
            value = bar.queryValue().currentValue
            if value >= 498:
                break
            self.session.xdotool("click", 1)
            harness.wait_until(lambda: bar.queryValue().currentValue > value,
                               what="a page down")
        harness.wait_until(lambda: bar.queryValue().currentValue == 498,
                           what="the container scrolled to its end")
        harness.wait_until(lambda: inside(extents(last), viewport),
                           what="the whole last box in view")
        self.assertFalse(inside(extents(first), viewport), "the first box scrolled away")
        self.session.screenshot("language-page-scrolled")

    def viewport_of(self, group):
        """The screen rectangle in which the word-set boxes are visible."""
        container = group.parent
        scroll = container.parent
        x, y, width, height = extents(scroll)
        # Inside the scroll view's frame (2 pixels) and left of its 14-pixel scroll bar.
        return (x + 2, y + 2, width - 4 - 14, height - 4)


if __name__ == "__main__":
    harness.main_guard(unittest.main)
