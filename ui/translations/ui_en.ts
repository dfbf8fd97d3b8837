<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>Application</name>
    <message>
        <source>expiredUserError</source>
        <comment>DO NOT TRANSLATE</comment>
        <translation>expiredUserError</translation>
    </message>
</context>
<context>
    <name>EulaPage</name>
    <message>
        <source>EULA</source>
        <translation>EULA</translation>
    </message>
</context>
</TS>
