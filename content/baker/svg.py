"""SVG documents from fragments. Art is plain SVG text, or any nesting of lists and generators of it."""

import re

from .catalogue import LANGUAGES, digest

_definitions = {}
_REFERENCE = re.compile(r"#(d[0-9a-f]{12})\b")
_VARIANT = re.compile(r"<!--(%s)-->(.*?)<!--/\1-->" % "|".join(LANGUAGES), re.DOTALL)


def join(*art):
    """Flattens art into one fragment; None and False stand for nothing."""
    return "".join(piece if isinstance(piece, str) else join(*piece) for piece in art if piece)


def define(tag, attributes, body=""):
    """Registers a gradient, filter, pattern or clip; gives the url(...) that brings it into any picture."""
    key = "d" + digest(tag, attributes, body)[:12]
    _definitions[key] = f'<{tag} id="{key}" {attributes}>{body}</{tag}>'
    return f"url(#{key})"


def per_language(variants):
    """Art that differs by language, from one fragment for each of LANGUAGES."""
    return "".join(f"<!--{code}-->{join(art)}<!--/{code}-->" for code, art in zip(LANGUAGES, variants, strict=True))


def has_languages(fragment):
    return _VARIANT.search(fragment) is not None


def in_language(fragment, language):
    return _VARIANT.sub(lambda match: match[2] if match[1] == language else "", fragment)


def document(width, height, fragment):
    used, waiting = {}, _REFERENCE.findall(fragment)
    while waiting:
        key = waiting.pop()
        if key not in used and key in _definitions:
            used[key] = _definitions[key]
            waiting += _REFERENCE.findall(used[key])
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{width}" '
            f'height="{height}" stroke-linejoin="round" stroke-linecap="round" color-interpolation-filters="sRGB">'
            f'<defs>{"".join(used.values())}</defs>{fragment}</svg>')
