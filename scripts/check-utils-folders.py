#!/usr/bin/env python3
"""Checks that the includes of ui/pc/Utils keep to the folder lines of
ui/pc/Utils/README.md: a file of one feature folder includes files of its
own folder and of the folders its line names after "May include:"; the
infrastructure folder, whose line says "nothing above it", includes only its
own files and the client files its line names in backquotes. Prints each
include that breaks a line as path:line and fails.

--edges prints the folder edges the code has today instead (folder, the
folders it includes, one line each), for writing the lines.
"""
import collections
import os
import re
import subprocess
import sys

UTILS = 'ui/pc/Utils'
README = f'{UTILS}/README.md'
CXX = ('.h', '.cpp')
INCLUDE_ROOTS = ('ui/pc', 'tests', 'ui', '.')
LINE = re.compile(r'^- `(\w+)/`:(.*)$')
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def tracked():
    return subprocess.check_output(['git', 'ls-files'], text=True).splitlines()


def read_lines():
    rules = {}
    for text in open(README, encoding='utf-8'):
        match = LINE.match(text.strip())
        if not match:
            continue
        folder, rest = match.groups()
        allowed = set()
        if 'May include:' in rest:
            names = rest.split('May include:', 1)[1]
            names = re.sub(r'\([^)]*\)', '', names)
            allowed = {n for n in re.findall(r'\b([A-Z]\w*)\b', names)}
        bottom = 'nothing above it' in rest
        exceptions = set(re.findall(r'`([^`]+\.h)`', rest))
        rules[folder] = (allowed, bottom, exceptions)
    return rules


def folder_of(path):
    if not path.startswith(UTILS + '/'):
        return None
    parts = path[len(UTILS) + 1:].split('/')
    return parts[0] if len(parts) > 1 else '.'


def includes(present):
    for path in present:
        folder = folder_of(path)
        if folder is None or folder == '.' or not path.endswith(CXX):
            continue
        for number, text in enumerate(open(path, encoding='utf-8'), 1):
            match = INCLUDE.match(text)
            if not match:
                continue
            spelled = match.group(1)
            bases = [os.path.dirname(path), *INCLUDE_ROOTS]
            for base in bases:
                target = os.path.normpath(os.path.join(base, spelled))
                if target in present:
                    yield path, number, folder, target
                    break


def main():
    present = set(tracked())
    if '--edges' in sys.argv:
        edges = collections.defaultdict(set)
        for _, _, folder, target in includes(present):
            other = folder_of(target)
            if other and other != folder:
                edges[folder].add(other)
            elif other is None and target.startswith('ui/pc/'):
                edges[folder].add('(client) ' + os.path.relpath(target, 'ui/pc'))
        for folder in sorted(edges):
            print(folder + ': ' + ', '.join(sorted(edges[folder])))
        return 0
    rules = read_lines()
    # Every folder includes the infrastructure under everything.
    bottoms = {folder for folder, (_, bottom, _) in rules.items() if bottom}
    broken = []
    folders = {folder_of(p) for p in present if folder_of(p) not in (None, '.')}
    for folder in sorted(folders - set(rules)):
        broken.append(f'{README}: no line for the folder {folder}/')
    for path, number, folder, target in includes(present):
        if folder not in rules:
            continue
        allowed, bottom, exceptions = rules[folder]
        other = folder_of(target)
        if other == folder:
            continue
        spelled = os.path.relpath(target, 'ui/pc') if target.startswith('ui/pc/') else target
        if bottom and target.startswith('ui/pc/') and spelled not in exceptions:
            broken.append(f'{path}:{number}: {folder}/ includes nothing above it, '
                          f'but this includes {spelled}')
        elif not bottom and other is not None and other not in allowed | bottoms:
            where = 'a file directly in Utils' if other == '.' else f'{other}/'
            broken.append(f'{path}:{number}: {folder}/ may not include {where} ({spelled})')
    for message in broken:
        print(message)
    if broken:
        print(f'{len(broken)} includes break the folder lines of {README}')
        return 1
    print(f'{len(folders)} folders of {UTILS} keep to their lines')
    return 0


if __name__ == '__main__':
    sys.exit(main())
