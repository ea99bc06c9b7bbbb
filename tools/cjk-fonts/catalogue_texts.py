"""The texts of the gettext catalogues in po/: every msgstr (and, for the
English catalogue, every msgid), as the game shows them."""
import pathlib
import re

_STRING = re.compile(r'"((?:[^"\\]|\\.)*)"')
_ESCAPES = {'n': '\n', 't': '\t', '"': '"', '\\': '\\'}


def _unquote(body):
    return re.sub(r'\\(.)', lambda m: _ESCAPES.get(m.group(1), m.group(1)), body)


def entries(path):
    """(keyword, text) of each msgid, msgid_plural, msgctxt and msgstr of a
    .po file, continuation lines joined."""
    keyword, parts = None, []
    for line in pathlib.Path(path).read_text(encoding='utf-8').splitlines():
        line = line.strip()
        if line.startswith('"') and keyword:
            parts.append(_unquote(_STRING.match(line).group(1)))
            continue
        if keyword:
            yield keyword, ''.join(parts)
            keyword, parts = None, []
        m = re.match(r'(msgid_plural|msgid|msgctxt|msgstr(?:\[\d+\])?)\s+"((?:[^"\\]|\\.)*)"', line)
        if m:
            keyword, parts = m.group(1), [_unquote(m.group(2))]
    if keyword:
        yield keyword, ''.join(parts)


def shown_characters(path):
    """The characters a catalogue's translations show (an untranslated
    entry shows its msgid), the header's aside."""
    chars = set()
    source = ''
    for keyword, text in entries(path):
        if keyword == 'msgid':
            source = text
        elif keyword == 'msgid_plural':
            source += text
        elif keyword.startswith('msgstr') and source:
            chars.update(text or source)
    return {c for c in chars if c.isprintable() and c != ' '}


def catalogues(root):
    """Each language's catalogue: {code: path}."""
    return {p.stem: p for p in sorted((pathlib.Path(root) / 'po').glob('*.po'))}
