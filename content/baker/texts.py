"""Declares the texts of the language files."""

import re
from xml.sax.saxutils import quoteattr

from .catalogue import LANGUAGES, ContentError, current, declaring_module

_PLACE = re.compile(r"%%|%\d*(?:\.\d+)?([dsf])")


def _places(text):
    return [kind for kind in _PLACE.findall(text) if kind]


def _add_language_files():
    catalogue = current()
    for index, language in enumerate(LANGUAGES):
        rows = "".join(f"  <text name={quoteattr(key)} value={quoteattr(words[index])}/>\n"
                       for key, (_, words) in catalogue.texts.items())
        catalogue.add_bytes(f"language-{language}.xml",
                            f'<?xml version="1.0" encoding="UTF-8"?>\n<language>\n{rows}</language>\n')


def texts(table=(), **more):
    """Declares texts as KEY=(English, Chinese, Vietnamese); a dictionary serves for computed keys."""
    catalogue, module = current(), declaring_module()
    for key, words in [*dict(table).items(), *more.items()]:
        if key in catalogue.texts:
            raise ContentError(f"the text {key} is defined by both {catalogue.texts[key][0]} and {module}")
        if isinstance(words, str) or len(words) != len(LANGUAGES):
            raise ContentError(f"{module}: the text {key} needs English, Chinese and Vietnamese")
        if any(_places(text) != _places(words[0]) for text in words):
            raise ContentError(f"{module}: the languages of the text {key} differ in their % places")
        catalogue.texts[key] = (module, words)
    if _add_language_files not in catalogue.on_close:
        catalogue.on_close.append(_add_language_files)
