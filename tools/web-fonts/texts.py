"""Every character the game can show: those of the string literals in the
sources that make texts (the game's scenes, components, advertisements,
replay and registrations, and the engine's UI, services and the messages of
its automation and back-ends), of the level table, of every catalogue's
translations (po/), and printable ASCII, which covers what is built at run
time (counts, targets put in place of "x", numbers of every kind)."""
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / 'cjk-fonts'))
import catalogue_texts  # noqa: E402

TEXT_SOURCES = ['src/shared', 'src/scenes', 'src/Scripts', 'src/ads', 'src/replay', 'src/game', 'src/hooks',
                'src/platform/services', 'src/platform/ui', 'src/platform/automation',
                'src/platform/store', 'src/platform/backend/web']
TEXT_FILES = ['assets/LevelTable.json']
PRINTABLE_ASCII = {chr(c) for c in range(0x20, 0x7F)}

_SIMPLE_ESCAPES = {'n': '\n', 't': '\t', 'r': '\r', '0': '\0', '\\': '\\', '"': '"', "'": "'", '?': '?',
                   'a': '\a', 'b': '\b', 'f': '\f', 'v': '\v'}
_ESCAPE = re.compile(r'\\(x[0-9A-Fa-f]+|u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8}|[0-7]{1,3}|.)', re.S)


def _unescape(body):
    """The text of a literal's body. Hexadecimal and octal escapes are bytes
    of UTF-8, \\u and \\U escapes are code points."""
    out = bytearray()
    pos = 0
    for m in _ESCAPE.finditer(body):
        out += body[pos:m.start()].encode('utf-8')
        e = m.group(1)
        if e[0] == 'x':
            out.append(int(e[1:], 16) & 0xFF)
        elif e[0] in 'uU':
            out += chr(int(e[1:], 16)).encode('utf-8')
        elif e[0] in '01234567':
            out.append(int(e, 8) & 0xFF)
        else:
            out += _SIMPLE_ESCAPES.get(e, e).encode('utf-8')
        pos = m.end()
    out += body[pos:].encode('utf-8')
    return out.decode('utf-8', errors='replace')


# Comments, raw strings, strings and character literals, in the order they start.
_TOKEN = re.compile(r'''//[^\n]*|/\*.*?\*/|(?:u8|[uUL])?R"([^ ()\\\t\n]{0,16})\((.*?)\)\1"|'''
                    r'''(?:u8|[uUL])?"((?:[^"\\\n]|\\.)*)"|'(?:[^'\\\n]|\\.)*\'''', re.S)


def literals(source):
    """The texts of the string literals of one C++ source."""
    for m in _TOKEN.finditer(source):
        if m.group(2) is not None:
            yield m.group(2)
        elif m.group(3) is not None:
            yield _unescape(m.group(3))


def characters(root):
    """Every character a shown text can need, as a set."""
    chars = source_characters(root)
    for path in catalogue_texts.catalogues(root).values():
        chars.update(catalogue_texts.shown_characters(path))
    return chars


def source_characters(root):
    """Every character of the texts as written (in any language's run: the
    language names the settings show, say), as a set."""
    chars = set(PRINTABLE_ASCII)
    root = pathlib.Path(root)
    for folder in TEXT_SOURCES:
        for path in sorted((root / folder).rglob('*')):
            if path.suffix in ('.cpp', '.h'):
                for text in literals(path.read_text(encoding='utf-8')):
                    chars.update(text)
    for name in TEXT_FILES:
        chars.update((root / name).read_text(encoding='utf-8'))
    return {c for c in chars if c.isprintable() and c != '\ufffd'}
