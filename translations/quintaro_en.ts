<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>Narrator</name>
    <message numerus="yes">
        <source>%1: %n points</source>
        <comment>what choosing the category added</comment>
        <translation>
            <numerusform>%1: %n point</numerusform>
            <numerusform>%1: %n points</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message numerus="yes">
        <source>Choose %1 (%n points): expected final score %2</source>
        <translation>
            <numerusform>Choose %1 (%n point): expected final score %2</numerusform>
            <numerusform>Choose %1 (%n points): expected final score %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n points, expected final score %2</source>
        <comment>what choosing the category would add, and the final score then expected under optimal play</comment>
        <translation>
            <numerusform>%1: %n point, expected final score %2</numerusform>
            <numerusform>%1: %n points, expected final score %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Hold all five and choose %1 (%n points): expected final score %2</source>
        <translation>
            <numerusform>Hold all five and choose %1 (%n point): expected final score %2</numerusform>
            <numerusform>Hold all five and choose %1 (%n points): expected final score %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>choose %1 (%n points)</source>
        <translation>
            <numerusform>choose %1 (%n point)</numerusform>
            <numerusform>choose %1 (%n points)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n decisions, costing %1 expected points in all.</source>
        <translation>
            <numerusform>%n decision, costing %1 expected points in all.</numerusform>
            <numerusform>%n decisions, costing %1 expected points in all.</numerusform>
        </translation>
    </message>
</context>
</TS>
