#!/usr/bin/env python3
"""scripts/qml-members.py: the program's QML passes; in a small tree of its
own, a call nobody declares, a read of a member an object's type lacks and a
pending member no longer reached each fail with the file and line."""
import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SCRIPT = os.path.join(ROOT, 'scripts', 'qml-members.py')

HEADER = '''
#pragma once
#include <QtCore/QObject>
class Thing : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int size READ size CONSTANT)
public:
    enum Kind { Small, Large };
    Q_ENUM(Kind)
    int size() const;
    Q_INVOKABLE void go();
signals:
    void gone();
};
'''

REGISTRATION = 'registerUncreatable<Thing>("Thing");\n'

VIEW = '''
import QtQuick 2.15
Rectangle {
    id: box
    property int kind: Thing.Large
    width: box.height
    function start(thing) { thing.go(); thing.gone(); }
    %s
}
'''


def run(root):
    result = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
    return result.returncode, result.stdout


class QmlMembers(unittest.TestCase):
    def tree(self, extra, pending=''):
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root)
        files = {'ui/pc/thing.h': HEADER, 'ui/pc/libqml/qml_types.cpp': REGISTRATION,
                 'ui/resources/windows/ThingView.qml': VIEW % extra,
                 'scripts/qml-members-pending.txt': pending}
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), 'w') as f:
                f.write(textwrap.dedent(text))
        return root

    def test_program_passes(self):
        code, out = run(ROOT)
        self.assertEqual(code, 0, out)

    def test_declared_members_pass(self):
        code, out = run(self.tree('height: Thing.Small'))
        self.assertEqual(code, 0, out)

    def test_faults_name_file_and_line(self):
        cases = [('Component.onCompleted: rootWindow.frobnicate()', 'rootWindow.frobnicate()'),
                 ('height: box.heightt', 'box.heightt'),
                 ('height: Thing.Medium', 'Thing.Medium')]
        for extra, named in cases:
            with self.subTest(extra):
                code, out = run(self.tree(extra))
                self.assertEqual(code, 1, out)
                self.assertIn('ui/resources/windows/ThingView.qml:8: ' + named, out)

    def test_pending_member_passes_until_it_is_gone(self):
        reached = self.tree('Component.onCompleted: rootWindow.frobnicate()', 'frobnicate mended elsewhere\n')
        self.assertEqual(run(reached)[0], 0)
        code, out = run(self.tree('height: 1', 'frobnicate mended elsewhere\n'))
        self.assertEqual(code, 1, out)
        self.assertIn('frobnicate is no longer reached', out)


if __name__ == '__main__':
    unittest.main()
