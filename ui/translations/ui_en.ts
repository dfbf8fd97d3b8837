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
    <name>QML::About</name>
    <message>
        <source>EULA</source>
        <translation>Pellam End-User Licence

This licence is an agreement between you and Orvik for the Pellam communications client (the software). By installing or using the software you accept it.

1. Grant. Orvik grants you a non-exclusive, non-transferable licence to install and use the software on the devices you use, only to reach the communication services your organisation has subscribed to.

2. Restrictions. You may not sell, rent, lend or sublicense the software, nor remove its notices. You may not reverse engineer, decompile or disassemble it, except as far as the applicable law expressly allows despite this limitation.

3. Third-party components. The software contains components licensed by others under their own terms (see Legal Notices); those terms apply to those components.

4. Your data. The software stores your settings and sign-in data on your device and sends to the service what the service needs to work. Your organisation's agreement with the service provider governs that data.

5. Updates. Orvik may offer updates; this licence covers them unless they come with terms of their own.

6. No warranty. The software is provided &quot;as is&quot;, without warranty of any kind, to the extent the applicable law allows.

7. Limitation of liability. To the extent the applicable law allows, Orvik is not liable for indirect, incidental or consequential damages arising from the use of the software.

8. Termination. This licence ends when you fail to comply with it or stop using the software; you must then remove the software.

9. Questions about this licence: https://www.orvik.example/legal</translation>
    </message>
</context>
<context>
    <name>ContactSelectionField</name>
    <message numerus="yes">
        <source>You can add %n more recipients</source>
        <translation>
            <numerusform>You can add %n more recipient</numerusform>
            <numerusform>You can add %n more recipients</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LiveMeetingDetails</name>
    <message numerus="yes">
        <source>Meeting has %n participants.</source>
        <translation>
            <numerusform>Meeting has %n participant.</numerusform>
            <numerusform>Meeting has %n participants.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RoomParticipantsInfo</name>
    <message numerus="yes">
        <source>%n participants</source>
        <translation>
            <numerusform>%n participant</numerusform>
            <numerusform>%n participants</numerusform>
        </translation>
    </message>
</context>
</TS>
