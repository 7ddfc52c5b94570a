"""Words that nicknames and chat lines may not contain.

The game compares bytes anywhere in a text, so each word is listed in its usual spellings, and none may occur inside a
harmless word.
"""

from baker import data_file

WORDS = [
    "fuck", "bitch", "asshole", "bullshit", "bastard", "whore",
    "傻逼", "操你妈", "他妈的", "王八蛋", "贱人", "婊子",
    "địt mẹ", "đụ má", "con đĩ",
]

_spellings = dict.fromkeys(spelling for word in WORDS for spelling in (word, word.capitalize(), word.upper()))
data_file("sensitive_words.txt", "".join(f"{spelling}\n" for spelling in _spellings))
