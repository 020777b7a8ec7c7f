<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Narrator</name>
    <message>
        <source>%1 menu</source>
        <translation>Menü %1</translation>
    </message>
    <message>
        <source>%1 menu closed, nothing chosen</source>
        <translation>Menü %1 geschlossen, nichts gewählt</translation>
    </message>
    <message>
        <source>%1 is the only category left to choose</source>
        <translation>%1 ist die einzige Wertung, die noch zu wählen ist</translation>
    </message>
    <message>
        <source>Die %1 held</source>
        <translation>Würfel %1 festgehalten</translation>
    </message>
    <message>
        <source>Die %1 released</source>
        <translation>Würfel %1 freigegeben</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n points</source>
        <comment>what choosing the category added</comment>
        <translation>
            <numerusform>%1: %n Punkt</numerusform>
            <numerusform>%1: %n Punkte</numerusform>
        </translation>
    </message>
    <message>
        <source>Score %1</source>
        <translation>Stand %1</translation>
    </message>
    <message>
        <source>Game over. Final score %1</source>
        <translation>Spiel zu Ende. Endstand %1</translation>
    </message>
    <message>
        <source>Nothing to score yet: spin three times, or hold all five dice</source>
        <translation>Noch nichts zu werten: dreimal würfeln oder alle fünf Würfel halten</translation>
    </message>
    <message>
        <source>No game: choose New Game in the File menu</source>
        <translation>Kein Spiel: im Menü Spiel Neues Spiel wählen</translation>
    </message>
    <message>
        <source>The dice are still spinning</source>
        <translation>Die Würfel rollen noch</translation>
    </message>
    <message>
        <source>All five dice are held: choose a score, or release a die</source>
        <translation>Alle fünf Würfel gehalten: eine Wertung wählen oder einen Würfel freigeben</translation>
    </message>
    <message>
        <source>No spins left: choose a score in the Score menu</source>
        <translation>Kein Wurf mehr: im Menü Punkte eine Wertung wählen</translation>
    </message>
    <message>
        <source>Nothing to hold before the first spin: spin the dice</source>
        <translation>Vor dem ersten Wurf ist nichts zu halten: würfeln</translation>
    </message>
</context>
<context>
    <name>ProcessCommandLine</name>
    <message>
        <source>A dice game for one player: five dice, three spins a turn, thirteen ways to score.</source>
        <translation>Ein Würfelspiel für eine Person: fünf Würfel, drei Würfe pro Runde, dreizehn Wertungen.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Unerwartetes Argument „%1“.</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>About Quintaro</source>
        <translation>Über Quintaro</translation>
    </message>
    <message>
        <source>Quintaro %1

A dice game for one player: five dice, three spins a turn, thirteen ways to score.

Copyright © 2026 The Quintaro developers
Released under the MIT licence.</source>
        <translation>Quintaro %1

Ein Würfelspiel für eine Person: fünf Würfel, drei Würfe pro Runde, dreizehn Wertungen.

Copyright © 2026 Die Quintaro-Entwickler
Veröffentlicht unter der MIT-Lizenz.</translation>
    </message>
    <message>
        <source>Are You Sure You Want To Exit The Game</source>
        <translation>Möchten Sie das Spiel wirklich beenden?</translation>
    </message>
    <message>
        <source>Spin the dice</source>
        <translation>Bitte würfeln</translation>
    </message>
    <message>
        <source>Do You Wish To Play Again %1 ?</source>
        <translation>Möchten Sie noch einmal spielen, %1?</translation>
    </message>
    <message>
        <source>No Game Active</source>
        <translation>Kein Spiel aktiv</translation>
    </message>
    <message>
        <source>You Wish To End The Current Game!</source>
        <translation>Das laufende Spiel wird beendet!</translation>
    </message>
    <message>
        <source>Confirm New Game</source>
        <translation>Neues Spiel bestätigen</translation>
    </message>
    <message>
        <source>Spinning</source>
        <translation>Die Würfel rollen</translation>
    </message>
    <message>
        <source>Spin again or Hold</source>
        <translation>Würfeln oder halten</translation>
    </message>
    <message>
        <source>Select a Score</source>
        <translation>Wertung wählen</translation>
    </message>
    <message>
        <source>Held</source>
        <translation>Fest</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Spiel</translation>
    </message>
    <message>
        <source>&amp;Score</source>
        <translation>&amp;Punkte</translation>
    </message>
    <message>
        <source>Spin Dice</source>
        <translation>Würfeln</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>Score:</source>
        <translation>Stand:</translation>
    </message>
    <message>
        <source>Turn:</source>
        <translation>Wurf:</translation>
    </message>
    <message>
        <source>Quintaro Value:</source>
        <translation>Quintaro-Wert:</translation>
    </message>
    <message>
        <source>Status :</source>
        <translation>Status :</translation>
    </message>
    <message>
        <source>&amp;New Game</source>
        <translation>&amp;Neues Spiel</translation>
    </message>
    <message>
        <source>&amp;High Scores</source>
        <translation>&amp;Bestenliste</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>Ones</source>
        <translation>Einer</translation>
    </message>
    <message>
        <source>Twos</source>
        <translation>Zweier</translation>
    </message>
    <message>
        <source>Threes</source>
        <translation>Dreier</translation>
    </message>
    <message>
        <source>Fours</source>
        <translation>Vierer</translation>
    </message>
    <message>
        <source>Fives</source>
        <translation>Fünfer</translation>
    </message>
    <message>
        <source>Sixes</source>
        <translation>Sechser</translation>
    </message>
    <message>
        <source>Chance</source>
        <translation>Chance</translation>
    </message>
    <message>
        <source>Two Pair</source>
        <translation>Zwei Paare</translation>
    </message>
    <message>
        <source>Full House</source>
        <translation>Full House</translation>
    </message>
    <message>
        <source>Four of a Kind</source>
        <translation>Viererpasch</translation>
    </message>
    <message>
        <source>Low Straight</source>
        <translation>Kleine Straße</translation>
    </message>
    <message>
        <source>High Straight</source>
        <translation>Große Straße</translation>
    </message>
    <message>
        <source>Quintaro</source>
        <translation>Quintaro</translation>
    </message>
    <message>
        <source>High Score Table.</source>
        <translation>Bestenliste.</translation>
    </message>
    <message>
        <source>Please Enter Your Initials (ie.KLV)</source>
        <translation>Bitte geben Sie Ihre Initialen ein (z.B. KLV)</translation>
    </message>
    <message>
        <source>Spin the dice that are not held (Space or Return)</source>
        <translation>Die nicht festgehaltenen Würfel werfen (Leertaste oder Eingabe)</translation>
    </message>
    <message>
        <source>Dice</source>
        <translation>Würfel</translation>
    </message>
    <message>
        <source>Die %1</source>
        <translation>Würfel %1</translation>
    </message>
    <message>
        <source>Hold or release this die (key %1)</source>
        <translation>Diesen Würfel festhalten oder freigeben (Taste %1)</translation>
    </message>
    <message>
        <source>Score %1</source>
        <translation>Stand %1</translation>
    </message>
    <message>
        <source>Turn %1</source>
        <translation>Wurf %1</translation>
    </message>
    <message>
        <source>Quintaro value %1</source>
        <translation>Quintaro-Wert %1</translation>
    </message>
    <message>
        <source>Status: %1</source>
        <translation>Status: %1</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>No game to advise on</source>
        <translation>Ohne laufendes Spiel gibt es keinen Rat</translation>
    </message>
    <message>
        <source>The dice are still spinning</source>
        <translation>Die Würfel rollen noch</translation>
    </message>
    <message>
        <source>Spin the dice: expected final score %1</source>
        <translation>Würfeln Sie: erwartetes Endergebnis %1</translation>
    </message>
    <message numerus="yes">
        <source>Choose %1 (%n points): expected final score %2</source>
        <translation>
            <numerusform>Wählen Sie %1 (%n Punkt): erwartetes Endergebnis %2</numerusform>
            <numerusform>Wählen Sie %1 (%n Punkte): erwartetes Endergebnis %2</numerusform>
        </translation>
    </message>
    <message>
        <source>Spin all five dice: expected final score %1</source>
        <translation>Werfen Sie alle fünf Würfel: erwartetes Endergebnis %1</translation>
    </message>
    <message>
        <source>Hold %1 and spin: expected final score %2</source>
        <translation>Halten Sie %1 und würfeln Sie: erwartetes Endergebnis %2</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n points, expected final score %2</source>
        <comment>what choosing the category would add, and the final score then expected under optimal play</comment>
        <translation>
            <numerusform>%1: %n Punkt, erwartetes Endergebnis %2</numerusform>
            <numerusform>%1: %n Punkte, erwartetes Endergebnis %2</numerusform>
        </translation>
    </message>
    <message>
        <source>File</source>
        <translation>Spiel</translation>
    </message>
    <message>
        <source>High Scores</source>
        <translation>Bestenliste</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Your new high score could not be saved: %1.</source>
        <translation>Ihr neues Ergebnis für die Bestenliste konnte nicht gespeichert werden: %1.</translation>
    </message>
    <message>
        <source>one</source>
        <translation>einen</translation>
    </message>
    <message>
        <source>two</source>
        <translation>zwei</translation>
    </message>
    <message>
        <source>three</source>
        <translation>drei</translation>
    </message>
    <message>
        <source>four</source>
        <translation>vier</translation>
    </message>
    <message>
        <source>five</source>
        <translation>fünf</translation>
    </message>
    <message>
        <source>the held die showing %1</source>
        <translation>den gehaltenen Würfel mit der %1</translation>
    </message>
    <message>
        <source>the other die showing %1</source>
        <translation>den anderen Würfel mit der %1</translation>
    </message>
    <message>
        <source>the die showing %1</source>
        <translation>den Würfel mit der %1</translation>
    </message>
    <message>
        <source>the %1 held dice showing %2</source>
        <translation>die %1 gehaltenen Würfel mit der %2</translation>
    </message>
    <message>
        <source>the other %1 dice showing %2</source>
        <translation>die anderen %1 Würfel mit der %2</translation>
    </message>
    <message>
        <source>the %1 dice showing %2</source>
        <translation>die %1 Würfel mit der %2</translation>
    </message>
    <message>
        <source>%1 of the %2 held dice showing %3</source>
        <translation>%1 der %2 gehaltenen Würfel mit der %3</translation>
    </message>
    <message>
        <source>%1 of the other %2 dice showing %3</source>
        <translation>%1 der anderen %2 Würfel mit der %3</translation>
    </message>
    <message>
        <source>%1 of the %2 dice showing %3</source>
        <translation>%1 der %2 Würfel mit der %3</translation>
    </message>
    <message>
        <source>Keep the held dice and spin: expected final score %1</source>
        <translation>Behalten Sie die gehaltenen Würfel und würfeln Sie: erwartetes Endergebnis %1</translation>
    </message>
    <message>
        <source>Release %1 and spin: expected final score %2</source>
        <translation>Geben Sie %1 frei und würfeln Sie: erwartetes Endergebnis %2</translation>
    </message>
    <message>
        <source>Release %1, hold %2 and spin: expected final score %3</source>
        <translation>Geben Sie %1 frei, halten Sie %2 und würfeln Sie: erwartetes Endergebnis %3</translation>
    </message>
    <message numerus="yes">
        <source>Hold all five and choose %1 (%n points): expected final score %2</source>
        <translation>
            <numerusform>Halten Sie alle fünf und wählen Sie %1 (%n Punkt): erwartetes Endergebnis %2</numerusform>
            <numerusform>Halten Sie alle fünf und wählen Sie %1 (%n Punkte): erwartetes Endergebnis %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>choose %1 (%n points)</source>
        <translation>
            <numerusform>%1 wählen (%n Punkt)</numerusform>
            <numerusform>%1 wählen (%n Punkte)</numerusform>
        </translation>
    </message>
    <message>
        <source>spin all five</source>
        <translation>alle fünf würfeln</translation>
    </message>
    <message>
        <source>hold %1 and spin</source>
        <translation>%1 halten und würfeln</translation>
    </message>
    <message>
        <source>after the third spin</source>
        <translation>nach dem dritten Wurf</translation>
    </message>
    <message>
        <source>after the second spin</source>
        <translation>nach dem zweiten Wurf</translation>
    </message>
    <message>
        <source>after the first spin</source>
        <translation>nach dem ersten Wurf</translation>
    </message>
    <message>
        <source>Turn %1, %2, showing %3</source>
        <translation>Runde %1, %2, mit %3</translation>
    </message>
    <message>
        <source>%1: %2, the best move</source>
        <translation>%1: %2, der beste Zug</translation>
    </message>
    <message>
        <source>%1: %2; best: %3; cost %4 points</source>
        <translation>%1: %2; am besten: %3; kostet %4 Punkte</translation>
    </message>
    <message>
        <source>No decisions to review yet</source>
        <translation>Noch keine Entscheidungen zu besprechen</translation>
    </message>
    <message numerus="yes">
        <source>%n decisions, costing %1 expected points in all.</source>
        <translation>
            <numerusform>%n Entscheidung, zusammen %1 erwartete Punkte gekostet.</numerusform>
            <numerusform>%n Entscheidungen, zusammen %1 erwartete Punkte gekostet.</numerusform>
        </translation>
    </message>
    <message>
        <source>Every one was the best move.</source>
        <translation>Jede war der beste Zug.</translation>
    </message>
    <message>
        <source>turn %1 (%2)</source>
        <translation>Runde %1 (%2)</translation>
    </message>
    <message>
        <source>Costliest: %1.</source>
        <translation>Am teuersten: %1.</translation>
    </message>
    <message>
        <source>Another Quintaro is using the high-score table. Try again to save your new high score? No leaves without saving it.</source>
        <translation>Ein anderes Quintaro benutzt gerade die Bestenliste. Noch einmal versuchen, Ihr neues Ergebnis zu speichern? Nein beendet das Spiel, ohne es zu speichern.</translation>
    </message>
</context>
<context>
    <name>TMarsCaption</name>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>M&amp;inimieren</translation>
    </message>
    <message>
        <source>Ma&amp;ximize</source>
        <translation>Ma&amp;ximieren</translation>
    </message>
    <message>
        <source>&amp;Close	Alt+F4</source>
        <translation>&amp;Schließen	Alt+F4</translation>
    </message>
    <message>
        <source>System menu</source>
        <translation>Systemmenü</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>&amp;Move</source>
        <translation>&amp;Verschieben</translation>
    </message>
</context>
<context>
    <name>TReviewChart</name>
    <message>
        <source>Expected final score, turn by turn</source>
        <translation>Erwartetes Endergebnis, Runde für Runde</translation>
    </message>
    <message>
        <source>As played from %1 to %2; with every decision the best, %3</source>
        <translation>Wie gespielt von %1 bis %2; mit jeder Entscheidung die beste, %3</translation>
    </message>
</context>
<context>
    <name>TReviewWindow</name>
    <message>
        <source>Review of the game</source>
        <translation>Rückblick auf das Spiel</translation>
    </message>
    <message>
        <source>Solid: the expected final score as played; dashed: with every decision so far the best one</source>
        <translation>Durchgezogen: das erwartete Endergebnis wie gespielt; gestrichelt: mit jeder bisherigen Entscheidung die beste</translation>
    </message>
    <message>
        <source>Every decision, set against the best move</source>
        <translation>Jede Entscheidung, verglichen mit dem besten Zug</translation>
    </message>
</context>
<context>
    <name>TRxDice</name>
    <message>
        <source>one</source>
        <translation>eins</translation>
    </message>
    <message>
        <source>two</source>
        <translation>zwei</translation>
    </message>
    <message>
        <source>three</source>
        <translation>drei</translation>
    </message>
    <message>
        <source>four</source>
        <translation>vier</translation>
    </message>
    <message>
        <source>five</source>
        <translation>fünf</translation>
    </message>
    <message>
        <source>six</source>
        <translation>sechs</translation>
    </message>
    <message>
        <source>%1 held</source>
        <translation>%1 festgehalten</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1, turning</source>
        <translation>%1, dreht sich</translation>
    </message>
</context>
<context>
    <name>dispatchEvent</name>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>Not enough timers available</source>
        <translation>Nicht genügend Timer verfügbar</translation>
    </message>
    <message>
        <source>Unable to write to Quintaro.Ini</source>
        <translation>Quintaro.Ini kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Unable to read Quintaro.Ini</source>
        <translation>Quintaro.Ini kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Quintaro.Ini is larger than 64 MiB; the game leaves it untouched and records no scores in it</source>
        <translation>Quintaro.Ini ist größer als 64 MiB; das Spiel lässt die Datei unverändert und trägt keine Ergebnisse darin ein</translation>
    </message>
    <message>
        <source>Quintaro.Ini looks like UTF-16 text but cannot be read back as such; the game leaves it untouched and records no scores in it</source>
        <translation>Quintaro.Ini sieht nach UTF-16-Text aus, lässt sich aber nicht als solcher zurücklesen; das Spiel lässt die Datei unverändert und trägt keine Ergebnisse darin ein</translation>
    </message>
    <message>
        <source>Another Quintaro is using the high-score table</source>
        <translation>Ein anderes Quintaro benutzt gerade die Bestenliste</translation>
    </message>
    <message>
        <source>Another Quintaro is using the high-score table; your score is kept and written with your next high score, or when you leave the game</source>
        <translation>Ein anderes Quintaro benutzt gerade die Bestenliste; Ihr Ergebnis bleibt erhalten und wird mit Ihrem nächsten Eintrag oder beim Beenden des Spiels gespeichert</translation>
    </message>
    <message>
        <source>Quintaro.Ini is a link that another user owns; the game does not follow it</source>
        <translation>Quintaro.Ini ist eine Verknüpfung, die einem anderen Benutzer gehört; das Spiel folgt ihr nicht</translation>
    </message>
    <message>
        <source>Quintaro.Ini belongs to another user, who would lose rights to it if the game replaced it</source>
        <translation>Quintaro.Ini gehört einem anderen Benutzer, der seine Rechte daran verlöre, wenn das Spiel die Datei ersetzte</translation>
    </message>
    <message>
        <source>Quintaro.Ini belongs to a group you are not in; the game cannot replace it without taking it from that group</source>
        <translation>Quintaro.Ini gehört einer Gruppe, der Sie nicht angehören; das Spiel kann die Datei nicht ersetzen, ohne sie dieser Gruppe zu nehmen</translation>
    </message>
    <message>
        <source>Quintaro.Ini has other names (hard links); replacing it would part them</source>
        <translation>Quintaro.Ini hat weitere Namen (harte Verknüpfungen); die Datei zu ersetzen, würde sie trennen</translation>
    </message>
    <message>
        <source>The folder of Quintaro.Ini takes no new files from you, so the game cannot replace it</source>
        <translation>Der Ordner von Quintaro.Ini nimmt von Ihnen keine neuen Dateien an, daher kann das Spiel die Datei nicht ersetzen</translation>
    </message>
    <message>
        <source>Quintaro.Ini.lock is a link; the game does not open its lock through one</source>
        <translation>Quintaro.Ini.lock ist eine Verknüpfung; das Spiel öffnet seine Sperre nicht über eine solche</translation>
    </message>
    <message>
        <source>Quintaro.Ini.lock is a folder, not a file</source>
        <translation>Quintaro.Ini.lock ist ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>Quintaro.Ini.lock is a pipe or a device, not a file</source>
        <translation>Quintaro.Ini.lock ist eine Pipe oder ein Gerät, keine Datei</translation>
    </message>
    <message>
        <source>You may not open or create Quintaro.Ini.lock</source>
        <translation>Sie dürfen Quintaro.Ini.lock weder öffnen noch anlegen</translation>
    </message>
    <message>
        <source>Unable to open Quintaro.Ini.lock</source>
        <translation>Quintaro.Ini.lock kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Quintaro.Ini is written in the Windows-1252 code page, which cannot hold these initials</source>
        <translation>Quintaro.Ini ist in der Codepage Windows-1252 geschrieben, die diese Initialen nicht darstellen kann</translation>
    </message>
</context>
</TS>
