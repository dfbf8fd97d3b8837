#!/usr/bin/env python3
"""Fails when the program's QML or JavaScript reaches a member that nobody
declares.

Declarations come from the Qt types' qmltypes files, from the QObject classes of
ui/ and platform/ (Q_PROPERTY, Q_INVOKABLE, signals, slots, Q_ENUM values, with
their base classes) and the names ui/pc/libqml/qml_types.cpp registers them
under, and from the QML files of ui/ (properties, functions, signals, each file
a type over its root object's type).

Two checks, each printing file:line:
- every call x.name(...) must reach a member some type declares (or a
  JavaScript built-in);
- a read or call of x.name where the type of x is known (a singleton, a
  registered type's enumeration, an object with an id, a typed property, the
  style's colours) must reach a member of that type or of its bases.

    scripts/qml-members.py [ROOT]
"""
import os
import re
import subprocess
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..'))
QML_DIRS = ('ui/resources', 'ui/pc/Web')
PENDING = 'scripts/qml-members-pending.txt'

JS_BUILTINS = set('''
toString valueOf indexOf lastIndexOf push pop splice slice join split replace trim toLowerCase
toUpperCase startsWith endsWith substring substr match test exec map filter forEach some every reduce
concat keys values entries hasOwnProperty call apply bind sort reverse find findIndex includes fill
charAt charCodeAt fromCharCode shift unshift padStart padEnd repeat localeCompare search isArray
getTime getHours getMinutes getSeconds getMilliseconds getDate getDay getFullYear getMonth setHours
setMinutes setSeconds setDate setFullYear setMonth setTime toDateString toTimeString toISOString
toLocaleString toLocaleDateString toLocaleTimeString floor ceil round min max abs pow sqrt random
parseInt parseFloat isNaN isFinite stringify parse toFixed toPrecision log warn error debug info
assert trace time timeEnd count exception freeze assign create defineProperty getPrototypeOf now
arg qsTr qsTranslate qsTrId rgba hsla hsva lighter darker tint formatDate formatTime
formatDateTime resolvedUrl openUrlExternally callLater binding createComponent createQmlObject
md5 btoa atob quit exit point rect size vector2d vector3d vector4d quaternion matrix4x4 font
colorEqual fontFamilies locale include isQtObject platform application inputMethod styleHints
then catch connect disconnect toggleShow
'''.split())
# Property types that hold any object: what is read through them is not checked.
UNTYPED = {'QtObject', 'QObject', 'Item'}
# Names of handler arguments (onClicked: mouse.button), which hide ids of the same name.
SIGNAL_ARGUMENTS = set('mouse event wheel drag drop close index model modelData'.split())
# Global objects whose members are the language's or Qt's, not the program's.
GLOBAL_OBJECTS = set('Qt Math JSON console String Array Object Date Number Boolean RegExp '
                     'Promise Symbol Reflect Error XMLHttpRequest Locale'.split())


def read(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        return f.read()


def qml_install_dir():
    for tool in ('qtpaths', '/usr/lib/qt5/bin/qtpaths', 'qmake', '/usr/lib/qt5/bin/qmake'):
        try:
            args = [tool, '--query', 'QT_INSTALL_QML'] if 'qtpaths' in tool else [tool, '-query', 'QT_INSTALL_QML']
            out = subprocess.run(args, capture_output=True, text=True, timeout=20).stdout.strip()
            if out and os.path.isdir(out):
                return out
        except (OSError, subprocess.SubprocessError):
            continue
    return '/usr/lib/x86_64-linux-gnu/qt5/qml'


class Types:
    """Type name -> (own members, base names); a type with an unknown base is open."""

    def __init__(self):
        self.members = {}
        self.bases = {}

    def add(self, name, members, bases=()):
        self.members.setdefault(name, set()).update(members)
        self.bases.setdefault(name, set()).update(b for b in bases if b and b != name)

    def family(self, name):
        """(members of name, its bases and every type over it, whether the bases are known).

        An object held as a base type (a Flickable property given a ListView)
        may be read for what one of the types over it declares."""
        found, closed = self.resolve(name)
        # An exported name without members of its own stands for the types it names.
        named, pending = {name}, [name]
        while pending:
            for base in self.bases.get(pending.pop(), ()):
                if base not in named and not self.members.get(name):
                    named.add(base)
                    pending.append(base)
        for other in self.members:
            if other not in named and any(self.extends(other, n) for n in named):
                found |= self.resolve(other)[0]
        return found, closed

    def extends(self, name, base, seen=None):
        seen = seen if seen is not None else set()
        if name in seen:
            return False
        seen.add(name)
        return any(b == base or self.extends(b, base, seen) for b in self.bases.get(name, ()))

    def resolve(self, name, seen=None):
        """(members of name and its bases, whether all of them are known)."""
        seen = seen if seen is not None else set()
        if name in seen:
            return set(), True
        seen.add(name)
        if name not in self.members:
            return set(), False
        found, closed = set(self.members[name]), True
        for base in self.bases[name]:
            more, known = self.resolve(base, seen)
            found |= more
            closed = closed and known
        return found, closed


def strip_code(text):
    """The text with comments and string contents blanked, line breaks kept."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            j = text.find('\n', i)
            j = n if j < 0 else j
            out.append(' ' * (j - i))
            i = j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r'[^\n]', ' ', text[i:j]))
            i = j
        elif c in '"\'`':
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            out.append(c + ' ' * (min(j, n) - i - 1) + (c if j < n else ''))
            i = j + 1
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def load_qt(types):
    component = re.compile(r'^    Component \{(.*?)^    \}', re.S | re.M)
    for folder, _, names in os.walk(qml_install_dir()):
        for file in names:
            if not file.endswith('.qmltypes'):
                continue
            for block in component.findall(read(os.path.join(folder, file))):
                name = re.search(r'^\s*name: "([^"]+)"', block, re.M)
                if not name:
                    continue
                proto = re.search(r'^\s*prototype: "([^"]+)"', block, re.M)
                members = set(re.findall(r'(?:Property|Method|Signal) \{\s*name: "(\w+)"', block))
                for values in re.findall(r'values: \[([^\]]*)\]', block):
                    members.update(re.findall(r'"(\w+)"', values))
                for values in re.findall(r'values: \{([^}]*)\}', block):
                    members.update(re.findall(r'"(\w+)"', values))
                qt_name = name.group(1)
                types.add(qt_name, members, [proto.group(1)] if proto else [])
                for export in re.findall(r'"[\w.]+/(\w+) [\d.]+"', block):
                    types.add(export, set(), [qt_name])
    types.add('QObject', {'objectName', 'objectNameChanged', 'destroyed', 'deleteLater'})


def header_classes(text):
    """(class, bases, body) of every QObject or gadget class of a header."""
    # Nested classes stay in their outer class's body: only classes at the
    # start of a line open a new one.
    heads = list(re.finditer(r'^class\s+(?:\w+_EXPORT\s+)?(\w+)\s*(?:final\s*)?(?::([^{;]*))?\{', text, re.M))
    for k, head in enumerate(heads):
        end = heads[k + 1].start() if k + 1 < len(heads) else len(text)
        body = text[head.end():end]
        if not re.search(r'\bQ_(OBJECT|GADGET)\b', body):
            continue
        bases = [b.split('::')[-1].split('<')[0] for b in
                 re.findall(r'(?:public|protected|private)?\s*([\w:<>]+)', head.group(2) or '')
                 if b not in ('public', 'protected', 'private', 'virtual')]
        yield head.group(1), bases, body


def cpp_members(body, xlists):
    members = set()
    for prop in re.findall(r'Q_PROPERTY\(([^)]*)\)', body):
        name = re.match(r'\s*[\w:<>,\s]*?[\s*&](\w+)\s+(?:READ|MEMBER|WRITE)\b', prop)
        if name:
            members.add(name.group(1))
    members.update(re.findall(r'Q_INVOKABLE\s+[^;{(]*?\b(\w+)\s*\(', body))
    for section in re.findall(r'(?:signals|Q_SIGNALS|public\s+slots|protected\s+slots|Q_SLOTS)\s*:(.*?)(?=\b(?:public|protected|private|signals|Q_SIGNALS)\b[^:]*:|\Z)', body, re.S):
        members.update(re.findall(r'\b(\w+)\s*\(', section))
    flags = dict(re.findall(r'Q_DECLARE_FLAGS\(\s*(\w+)\s*,\s*(\w+)\s*\)', body))
    for enum in re.findall(r'Q_(?:ENUM|FLAG|ENUM_NS|FLAG_NS)\(\s*(\w+)\s*\)', body):
        enum = flags.get(enum, enum)
        values = re.search(r'enum\s+(?:class\s+)?' + enum + r'\b[^{;]*\{([^}]*)\}', body)
        if values:
            members.update(re.findall(r'^\s*(\w+)', values.group(1), re.M))
            members.update(re.findall(r',\s*(\w+)', values.group(1)))
    for macro, names in xlists.items():
        if re.search(r'\b' + macro + r'\s*\(', body):
            members.update(names)
    return members


def load_cpp(types):
    registered = {}
    for folder in ('ui', 'platform'):
        for base, _, names in os.walk(os.path.join(ROOT, folder)):
            for file in names:
                if not file.endswith('.h'):
                    continue
                text = read(os.path.join(base, file))
                xlists = {m.group(1): re.findall(r'X\((\w+)\s*,', m.group(2)) for m in
                          re.finditer(r'#define\s+(\w+)\(X\)((?:.*\\\n)*.*)', text)}
                for name, bases, body in header_classes(text):
                    types.add(name, cpp_members(body, xlists), bases)
    registration = read(os.path.join(ROOT, 'ui/pc/libqml/qml_types.cpp'))
    for cls, qml in re.findall(r'register(?:Creatable|Uncreatable)<([\w:]+)>\(\s*"(\w+)"', registration):
        registered[qml] = cls.split('::')[-1]
    for cls, qml in re.findall(r'qmlRegisterSingletonType<([\w:]+)>\([^"]*"(\w+)"', registration):
        registered[qml] = cls.split('::')[-1]
    for qml, cls in registered.items():
        types.add(qml, set(), [cls])
    return registered


def qml_files():
    for folder in QML_DIRS:
        for base, _, names in os.walk(os.path.join(ROOT, folder)):
            for file in sorted(names):
                if file.endswith(('.qml', '.js')):
                    yield os.path.join(base, file)


DECLARATION = re.compile(r'(?:^|[\s;{])(?:function\s+(\w+)|signal\s+(\w+)|^(?:var|const|let)\s+(\w+)|(?:readonly\s+|default\s+|required\s+)*property\s+[\w<>.]+\s+(\w+)|(\w+)\s*:\s*function\b)', re.M)


def load_qml(types, code):
    singletons = {}
    declared = set()
    for path, text in code.items():
        names = {m for group in DECLARATION.findall(text) for m in group if m}
        declared |= names
        if path.endswith('.js'):
            continue
        root = re.search(r'^\s*([A-Z][\w.]*)\s*\{', text, re.M)
        base = root.group(1).split('.')[-1] if root else None
        name = os.path.basename(path)[:-4]
        # A file named as the type it extends (TextArea.qml over Qt's
        # TextArea) cannot tell the two apart: its bases count as unknown.
        types.add(name, names, [base if base != name else '?'] if base else [])
    for folder in QML_DIRS:
        for base, _, names in os.walk(os.path.join(ROOT, folder)):
            if 'qmldir' not in names:
                continue
            for line in read(os.path.join(base, 'qmldir')).splitlines():
                parts = line.split()
                if len(parts) == 3 and parts[2].endswith('.js'):
                    js = os.path.join(base, parts[2])
                    singletons[parts[0]] = {m for g in DECLARATION.findall(code.get(js, '')) for m in g if m}
                elif len(parts) == 4 and parts[0] == 'singleton':
                    singletons[parts[1]] = None
    return declared, singletons


def object_types(text):
    """id -> type name and typed property -> type name of one QML file."""
    ids, props, stack = {}, {}, []
    for line in text.splitlines():
        for token in re.finditer(r'([A-Z][\w.]*)\s*\{|(\{)|(\})|\bid\s*:\s*(\w+)|property\s+([A-Z][\w.]*)\s+(\w+)', line):
            if token.group(1):
                stack.append(token.group(1).split('.')[-1])
            elif token.group(2):
                stack.append(None)
            elif token.group(3):
                if stack:
                    stack.pop()
            elif token.group(4):
                owner = next((t for t in reversed(stack) if t), None)
                if owner and stack and stack[-1]:
                    ids.setdefault(token.group(4), set()).add(owner)
            elif token.group(5) and token.group(5).split('.')[-1] not in UNTYPED:
                props[token.group(6)] = token.group(5).split('.')[-1]
    return ids, props


# Every receiver.member of a line, also inside longer chains (a.b.c gives a.b and b.c).
ACCESS = re.compile(r'(?<![\w$])(?=([A-Za-z_]\w*)\s*\.\s*([A-Za-z_]\w*)\s*(\()?)')
CHAIN = re.compile(r'((?:[A-Za-z_]\w*\.)*)$')


class FileScope:
    """What one QML or JavaScript file knows of the names it uses."""

    def __init__(self, path, text):
        self.ids, self.props = object_types(text) if path.endswith('.qml') else ({}, {})
        self.local = {m for g in DECLARATION.findall(text) for m in g if m}
        # Parameters and variables hide ids of the same name.
        self.hidden = set(re.findall(r'\b(?:var|let|const)\s+(\w+)', text))
        for params in re.findall(r'function\s*\w*\s*\(([^)]*)\)', text):
            self.hidden.update(re.findall(r'\w+', params))
        self.aliases = set(re.findall(r'^import\s+.*?\s+as\s+(\w+)', text, re.M))


class Checker:
    def __init__(self):
        self.types = Types()
        load_qt(self.types)
        self.registered = load_cpp(self.types)
        self.code = {path: strip_code(read(path)) for path in qml_files()}
        declared, self.singletons = load_qml(self.types, self.code)
        self.every = set(JS_BUILTINS) | declared
        for members in self.types.members.values():
            self.every |= members
        self.families = {}
        self.problems = []

    def family(self, name):
        if name not in self.families:
            self.families[name] = self.types.family(name)
        return self.families[name]

    def receiver_type(self, scope, prefix, receiver, member):
        """(members, all known) of what receiver is, or None where it is not known."""
        if prefix == 'Style.' and receiver == 'colors':
            return self.types.resolve('StyleColors')
        if prefix:
            return None
        if receiver in self.singletons:
            js = self.singletons[receiver]
            return (js, True) if js is not None else self.types.resolve(receiver)
        if receiver in self.registered:
            return self.types.resolve(receiver)
        # Attached properties (x.Layout, x.Window) belong to their own type.
        if member[0].isupper() or receiver in SIGNAL_ARGUMENTS or receiver in scope.hidden:
            return None
        if receiver in scope.ids:
            members, closed = set(scope.local), True
            for owner in scope.ids[receiver]:
                found, known = self.family(owner)
                members, closed = members | found, closed and known
            return members, closed
        if receiver in scope.props:
            return self.family(scope.props[receiver])
        return None

    def check_line(self, scope, where, line):
        for match in ACCESS.finditer(line):
            receiver, member, call = match.groups()
            prefix = CHAIN.search(line[:match.start()]).group(1)
            outside = GLOBAL_OBJECTS | scope.aliases
            if receiver in outside or (prefix and prefix.split('.')[0] in outside):
                continue
            known = self.receiver_type(scope, prefix, receiver, member)
            if known and known[1] and member not in known[0]:
                self.problems.append((member, f'{where}: {receiver}.{member}: no such member'))
            elif call and member not in self.every:
                self.problems.append(
                    (member, f'{where}: {receiver}.{member}(): no type or QML file declares it'))

    def check(self):
        for path, text in self.code.items():
            scope = FileScope(path, text)
            for number, line in enumerate(text.splitlines(), 1):
                self.check_line(scope, f'{os.path.relpath(path, ROOT)}:{number}', line)


def report(checker):
    """Prints the problems; the number of those that fail the check."""
    pending = read_pending()
    failures = 0
    for member, text in checker.problems:
        failures += member not in pending
        print(text + (' (pending)' if member in pending else ''))
    for member in sorted(pending - {member for member, _ in checker.problems}):
        failures += 1
        print(f'{PENDING}: {member} is no longer reached: take it off the list')
    print(f'qml-members: {len(checker.code)} files, {failures} failures, '
          f'{sum(member in pending for member, _ in checker.problems)} pending')
    return failures


def main():
    checker = Checker()
    checker.check()
    return 1 if report(checker) else 0


def read_pending():
    path = os.path.join(ROOT, PENDING)
    if not os.path.exists(path):
        return set()
    return {line.split()[0] for line in read(path).splitlines() if line.strip() and not line.startswith('#')}


if __name__ == '__main__':
    sys.exit(main())
