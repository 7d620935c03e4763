# SPDX-License-Identifier: MIT
"""The spreadsheet's ROMAN forms and ARABIC reading through the module, against LibreOffice's answers."""
import unittest

import quorbel
import spreadsheet_tables


class Spreadsheet(unittest.TestCase):
    def test_every_form_of_roman(self):
        for value, forms in spreadsheet_tables.roman():
            for form, numeral in enumerate(forms):
                self.assertEqual(quorbel.to_roman(value, form=form), numeral)
                self.assertEqual(quorbel.to_roman(value, form=form, lower=True), numeral.lower())

    def test_arabic(self):
        for text, value in spreadsheet_tables.arabic():
            if value is None:
                with self.assertRaises(quorbel.InvalidNumeralError, msg=text):
                    quorbel.from_roman(text, reading="spreadsheet")
            else:
                self.assertEqual(quorbel.from_roman(text, reading="spreadsheet"), value, text)

    def test_found_in_prose(self):
        self.assertEqual(quorbel.find_numerals("IM, IIX or viv", reading="spreadsheet"), [(0, 2, 999), (11, 14, 9)])

    def test_bad_forms(self):
        for options, error in [({"form": 5}, ValueError), ({"form": -1}, ValueError), ({"form": 2 ** 70}, ValueError),
                               ({"form": 1, "vinculum": True}, ValueError), ({"form": "1"}, TypeError),
                               ({"form": 1.0}, TypeError)]:
            with self.subTest(options=options):
                with self.assertRaises(error):
                    quorbel.to_roman(499, **options)
        self.assertEqual(quorbel.to_roman(4000, form=0, vinculum=True), "I\u0305V\u0305")
        with self.assertRaises(quorbel.OutOfRangeError):
            quorbel.to_roman(4000, form=4)


if __name__ == "__main__":
    unittest.main()
