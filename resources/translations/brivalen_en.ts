<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>AudioSessionController</name>
    <message>
        <location filename="../../app/audio/AudioSessionController.cpp" line="9"/>
        <source>Brivalen n&apos;a pas accès au micro. Autorisez-le dans Réglages › Brivalen.</source>
        <translation>Brivalen has no access to the microphone. Allow it in Settings › Brivalen.</translation>
    </message>
</context>
<context>
    <name>CalendarController</name>
    <message>
        <location filename="../../app/calendar/CalendarController.cpp" line="80"/>
        <source>Le serveur a refusé cette modification (statut %1) : un objet porte déjà cet identifiant.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarController.cpp" line="85"/>
        <source>Le serveur a refusé cette modification (statut %1) : vos droits sur ce calendrier ne la permettent pas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarController.cpp" line="1358"/>
        <source>Le serveur a répondu par le statut %1 (%2).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalendarOccurrenceText</name>
    <message>
        <location filename="../../app/calendar/CalendarOccurrenceText.cpp" line="17"/>
        <source>Récurrent, non développé : seule la première occurrence est montrée.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOccurrenceText.cpp" line="21"/>
        <source>Fait partie d&apos;une série.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOccurrenceText.cpp" line="23"/>
        <source>Porte des participants.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DailyReminder</name>
    <message>
        <location filename="../../app/services/DailyReminder.cpp" line="24"/>
        <source>Un moment pour vous</source>
        <translation>A moment for you</translation>
    </message>
    <message>
        <location filename="../../app/services/DailyReminder.cpp" line="25"/>
        <source>Quelques lignes, une photo, ou une minute de voix.</source>
        <translation>A few lines, a photo, or a minute of voice.</translation>
    </message>
</context>
<context>
    <name>Feedback</name>
    <message>
        <location filename="../../app/services/Feedback.cpp" line="33"/>
        <source>Problème</source>
        <translation>Problem</translation>
    </message>
    <message>
        <location filename="../../app/services/Feedback.cpp" line="35"/>
        <source>Suggestion</source>
        <translation>Suggestion</translation>
    </message>
    <message>
        <location filename="../../app/services/Feedback.cpp" line="37"/>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <location filename="../../app/services/Feedback.cpp" line="46"/>
        <source>Ce que vous faisiez, ce qui s&apos;est passé, ce que vous attendiez.</source>
        <translation>What you were doing, what happened, what you expected.</translation>
    </message>
    <message>
        <location filename="../../app/services/Feedback.cpp" line="49"/>
        <source>Ce qui vous manque, et ce que ça vous permettrait de faire.</source>
        <translation>What you miss, and what it would let you do.</translation>
    </message>
    <message>
        <location filename="../../app/services/Feedback.cpp" line="52"/>
        <source>Votre question.</source>
        <translation>Your question.</translation>
    </message>
</context>
<context>
    <name>JournalAttachmentImport</name>
    <message>
        <location filename="../../app/compose/JournalMediaIntake.cpp" line="134"/>
        <source>Ajout impossible : 10 fichiers maximum, 16 Mo par fichier et 24 Mo au total.</source>
        <translation>Cannot add: 10 files at most, 16 MB per file and 24 MB in all.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalMediaIntake.cpp" line="140"/>
        <source>Les fichiers n’ont pas pu être ajoutés. Réessayez.</source>
        <translation>The files could not be added. Try again.</translation>
    </message>
</context>
<context>
    <name>JournalAttachmentsSidebar</name>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="83"/>
        <source>Aucun</source>
        <translation>None</translation>
    </message>
</context>
<context>
    <name>JournalAudioRecorder</name>
    <message>
        <location filename="../../app/audio/JournalAudioRecorder.cpp" line="58"/>
        <location filename="../../app/audio/JournalAudioRecorder.cpp" line="89"/>
        <source>Le micro sélectionné n’est plus disponible.</source>
        <translation>The selected microphone is no longer available.</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioRecorder.cpp" line="105"/>
        <source>Le micro n&apos;a pas pu démarrer.</source>
        <translation>The microphone could not start.</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioRecorder.cpp" line="150"/>
        <location filename="../../app/audio/JournalAudioRecorder.cpp" line="163"/>
        <source>L’enregistrement a été interrompu.</source>
        <translation>The recording was interrupted.</translation>
    </message>
</context>
<context>
    <name>JournalBackupLabel</name>
    <message>
        <location filename="../../app/journal/JournalBrowsing.cpp" line="51"/>
        <source>Sauvegardé sur Nextcloud</source>
        <translation>Backed up on Nextcloud</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalBrowsing.cpp" line="55"/>
        <source>En attente de sauvegarde</source>
        <translation>Waiting for backup</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalBrowsing.cpp" line="58"/>
        <source>À vérifier</source>
        <translation>To check</translation>
    </message>
</context>
<context>
    <name>JournalBrowsing</name>
    <message>
        <location filename="../../app/journal/JournalBrowsing.cpp" line="38"/>
        <source>%1 à %2</source>
        <translation>%1 to %2</translation>
    </message>
</context>
<context>
    <name>JournalConflictView</name>
    <message>
        <location filename="../../app/journal/JournalConflictView.cpp" line="64"/>
        <source>Photo du souvenir</source>
        <translation>Memory photo</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalConflictView.cpp" line="327"/>
        <source>Les %1 autre(s) version(s) restent conservées dans le coffre comme versions antérieures.</source>
        <translation>The %1 other version(s) stay kept in the vault as earlier versions.</translation>
    </message>
</context>
<context>
    <name>JournalEntryDetailView</name>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="227"/>
        <source>Souvenir</source>
        <translation>Memory</translation>
    </message>
</context>
<context>
    <name>JournalKnowledgeTools</name>
    <message>
        <location filename="../../app/compose/JournalKnowledgeTools.cpp" line="37"/>
        <source>À traiter</source>
        <translation>To do</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalKnowledgeTools.cpp" line="39"/>
        <source>En cours</source>
        <translation>In progress</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalKnowledgeTools.cpp" line="41"/>
        <source>Terminé</source>
        <translation>Done</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalKnowledgeTools.cpp" line="43"/>
        <source>Archivé</source>
        <translation>Archived</translation>
    </message>
</context>
<context>
    <name>JournalRhythm</name>
    <message>
        <location filename="../../app/library/JournalRhythm.cpp" line="17"/>
        <source>Qu&apos;est-ce qui vous a fait sourire aujourd&apos;hui ?</source>
        <translation>What made you smile today?</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalRhythm.cpp" line="18"/>
        <source>Quelle odeur, quel bruit retenez-vous de cette journée ?</source>
        <translation>What smell, what sound do you remember from this day?</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalRhythm.cpp" line="19"/>
        <source>Qui avez-vous eu envie d&apos;appeler ?</source>
        <translation>Who did you feel like calling?</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalRhythm.cpp" line="20"/>
        <source>Qu&apos;avez-vous appris sans le chercher ?</source>
        <translation>What did you learn without looking for it?</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalRhythm.cpp" line="21"/>
        <source>De quoi êtes-vous reconnaissant, même petit ?</source>
        <translation>What are you grateful for, however small?</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalRhythm.cpp" line="22"/>
        <source>Qu&apos;est-ce qui vous a coûté le plus d&apos;énergie ?</source>
        <translation>What took the most energy from you?</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalRhythm.cpp" line="23"/>
        <source>Décrivez un lieu traversé aujourd&apos;hui.</source>
        <translation>Describe a place you passed through today.</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalRhythm.cpp" line="24"/>
        <source>Qu&apos;est-ce que vous remettez à demain ?</source>
        <translation>What are you putting off until tomorrow?</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalRhythm.cpp" line="25"/>
        <source>Quelle phrase entendue vous reste en tête ?</source>
        <translation>What sentence you heard stays on your mind?</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalRhythm.cpp" line="26"/>
        <source>Qu&apos;auriez-vous fait autrement ?</source>
        <translation>What would you have done differently?</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalRhythm.cpp" line="27"/>
        <source>Qu&apos;est-ce qui vous attend demain et vous réjouit ?</source>
        <translation>What awaits you tomorrow that you look forward to?</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalRhythm.cpp" line="28"/>
        <source>À quoi avez-vous pensé en vous réveillant ?</source>
        <translation>What did you think about when you woke up?</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalRhythm.cpp" line="29"/>
        <source>Quel objet avez-vous eu entre les mains le plus longtemps ?</source>
        <translation>What object did you hold the longest?</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalRhythm.cpp" line="31"/>
        <source>Qu&apos;est-ce qui a changé depuis l&apos;an dernier à cette date ?</source>
        <translation>What has changed since this date last year?</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalRhythm.cpp" line="32"/>
        <source>Quelle petite chose aimeriez-vous ne pas oublier ?</source>
        <translation>What small thing would you like not to forget?</translation>
    </message>
</context>
<context>
    <name>LibraryView</name>
    <message>
        <location filename="../../app/library/JournalMoveDialog.cpp" line="33"/>
        <source>Déplacement en cours…</source>
        <translation>Moving…</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalOverviewCards.cpp" line="155"/>
        <location filename="../../app/library/LibraryMenus.cpp" line="64"/>
        <source>Statistiques</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalOverviewCards.cpp" line="164"/>
        <source>Souvenirs</source>
        <translation>Memories</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalOverviewCards.cpp" line="171"/>
        <source>Jours d’écriture</source>
        <translation>Writing days</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalOverviewCards.cpp" line="174"/>
        <source>Mots écrits</source>
        <translation>Words written</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalOverviewCards.cpp" line="184"/>
        <source>Ouvre les statistiques du coffre</source>
        <translation>Opens the vault&apos;s statistics</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalOverviewCards.cpp" line="197"/>
        <source>Affiche les souvenirs avec une position</source>
        <translation>Shows the memories with a position</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalOverviewCards.cpp" line="198"/>
        <location filename="../../app/library/LibraryMenus.cpp" line="68"/>
        <source>Lieux</source>
        <translation>Places</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalOverviewCards.cpp" line="210"/>
        <source>Souvenirs localisés</source>
        <translation>Located memories</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalOverviewCards.cpp" line="247"/>
        <location filename="../../app/library/JournalOverviewCards.cpp" line="251"/>
        <source>Régularité</source>
        <translation>Regularity</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalOverviewCards.cpp" line="265"/>
        <source>Jours de suite</source>
        <translation>Days in a row</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalOverviewCards.cpp" line="267"/>
        <source>Record</source>
        <translation>Record</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalOverviewCards.cpp" line="291"/>
        <source>Vous avez écrit aujourd&apos;hui.</source>
        <translation>You wrote today.</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalOverviewCards.cpp" line="292"/>
        <source>Rien pour aujourd&apos;hui — il est encore temps.</source>
        <translation>Nothing for today — there is still time.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryDrafts.cpp" line="112"/>
        <location filename="../../app/library/LibraryDrafts.cpp" line="120"/>
        <source>Sans titre</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryDrafts.cpp" line="114"/>
        <source>Modification d’un souvenir</source>
        <translation>Editing a memory</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryDrafts.cpp" line="115"/>
        <source>Nouveau souvenir</source>
        <translation>New Memory</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryDrafts.cpp" line="122"/>
        <source>Page</source>
        <translation>Page</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryDrafts.cpp" line="123"/>
        <source>Entrée du journal</source>
        <translation>Journal entry</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryDrafts.h" line="80"/>
        <source>Les brouillons ne peuvent pas être affichés. Ils restent conservés sur cet appareil.</source>
        <translation>The drafts cannot be shown. They stay kept on this device.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryDrafts.h" line="84"/>
        <source>Le brouillon n’a pas pu être supprimé. Réessayez.</source>
        <translation>The draft could not be deleted. Try again.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryKnowledgeSheets.cpp" line="26"/>
        <location filename="../../app/library/LibraryMenus.cpp" line="47"/>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="79"/>
        <source>Mémo vocal</source>
        <translation>Voice memo</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryKnowledgeSheets.cpp" line="35"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryMenus.cpp" line="54"/>
        <source>Question du jour</source>
        <translation>Daily question</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryMenus.cpp" line="73"/>
        <source>Importer des fichiers audio</source>
        <translation>Import Audio Files</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryMenus.cpp" line="79"/>
        <source>Exporter le coffre</source>
        <translation>Export the Vault</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryMenus.cpp" line="85"/>
        <source>Corbeille</source>
        <translation>Trash</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryMenus.cpp" line="89"/>
        <source>Déplacer des pages…</source>
        <translation>Move Pages…</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryMenus.cpp" line="93"/>
        <source>Réglages</source>
        <translation>Settings</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryMenus.cpp" line="130"/>
        <source>Synchroniser maintenant</source>
        <translation>Sync now</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryMenus.cpp" line="139"/>
        <source>Synchronisation</source>
        <translation>Sync</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryMenus.cpp" line="163"/>
        <location filename="../../app/library/LibraryMenus.cpp" line="201"/>
        <source>Mettre à la corbeille</source>
        <translation>Move to Trash</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryMenus.cpp" line="178"/>
        <source>Ouvrir</source>
        <translation>Open</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryMenus.cpp" line="187"/>
        <source>Déplacer la page</source>
        <translation>Move the page</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryMenus.cpp" line="194"/>
        <source>Tags et collections</source>
        <translation>Tags and collections</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryNavigation.cpp" line="66"/>
        <source>Toutes les dates</source>
        <translation>All dates</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryNavigation.cpp" line="68"/>
        <source>7 derniers jours</source>
        <translation>Last 7 days</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryNavigation.cpp" line="70"/>
        <source>30 derniers jours</source>
        <translation>Last 30 days</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryNavigation.cpp" line="72"/>
        <source>Cette année</source>
        <translation>This year</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryNavigation.cpp" line="81"/>
        <source>Tout</source>
        <translation>All</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryNavigation.cpp" line="83"/>
        <source>Écrits</source>
        <translation>Writings</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryNavigation.cpp" line="85"/>
        <source>Voix</source>
        <translation>Voice</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryNavigation.cpp" line="148"/>
        <source>Souvenir illisible</source>
        <translation>Unreadable memory</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryNavigation.cpp" line="171"/>
        <source>Photo du souvenir</source>
        <translation>Memory photo</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryNavigation.cpp" line="173"/>
        <source>Entrée audio</source>
        <translation>Audio entry</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryNavigation.cpp" line="174"/>
        <source>Note manuscrite</source>
        <translation>Handwritten note</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarModel.cpp" line="127"/>
        <source>Espace de travail</source>
        <translation>Workspace</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarModel.cpp" line="130"/>
        <source>Capture rapide</source>
        <translation>Quick Capture</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarModel.cpp" line="133"/>
        <location filename="../../app/library/LibraryWindowState.cpp" line="393"/>
        <source>Toutes les notes</source>
        <translation>All notes</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarModel.cpp" line="135"/>
        <location filename="../../app/library/LibraryWindowState.cpp" line="395"/>
        <source>Agenda</source>
        <translation>Agenda</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarModel.cpp" line="138"/>
        <source>Calendrier</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarModel.cpp" line="141"/>
        <source>Rappels</source>
        <translation>Reminders</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarModel.cpp" line="145"/>
        <location filename="../../app/library/LibraryWindowState.cpp" line="347"/>
        <location filename="../../app/library/LibraryWindowState.cpp" line="397"/>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarModel.cpp" line="165"/>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="189"/>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarModel.cpp" line="167"/>
        <source>Mots-clés associés aux notes.</source>
        <translation>Keywords attached to notes.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarModel.cpp" line="172"/>
        <source>Collections</source>
        <translation>Collections</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarModel.cpp" line="176"/>
        <source>Regroupez des pages sans les déplacer.</source>
        <translation>Group pages without moving them.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarModel.cpp" line="182"/>
        <source>Gérer les tags et collections</source>
        <translation>Manage tags and collections</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarModel.cpp" line="186"/>
        <source>Entrées récentes</source>
        <translation>Recent entries</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarModel.cpp" line="189"/>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="194"/>
        <source>Chargement des souvenirs…</source>
        <translation>Loading the memories…</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarModel.cpp" line="191"/>
        <source>Aucune note</source>
        <translation>No note</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/library/LibraryTimelineDelegate.cpp" line="159"/>
        <source>%n jour(s) de suite</source>
        <translation>
            <numerusform>%n day in a row</numerusform>
            <numerusform>%n days in a row</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/library/LibraryTimelineDelegate.cpp" line="172"/>
        <source>Il y a %n an(s)</source>
        <translation>
            <numerusform>%n year ago</numerusform>
            <numerusform>%n years ago</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="50"/>
        <source>qualité Archive</source>
        <translation>Archive quality</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="52"/>
        <source>tags : %1</source>
        <translation>tags: %1</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="57"/>
        <source>en lecture</source>
        <translation>playing</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="97"/>
        <source>C&apos;est votre record</source>
        <translation>This is your record</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="98"/>
        <source>Record : %n jours</source>
        <translation>
            <numerusform>Record: %n day</numerusform>
            <numerusform>Record: %n days</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="106"/>
        <source>Aucun résultat</source>
        <translation>No results</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="107"/>
        <source>Tout effacer</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="110"/>
        <source>Aucune page</source>
        <translation>No page</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="111"/>
        <location filename="../../app/library/LibraryWindowState.cpp" line="781"/>
        <source>Nouvelle page</source>
        <translation>New Page</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="113"/>
        <source>Un moment pour vous</source>
        <translation>A moment for you</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="114"/>
        <source>Une pensée, une image, un instant de votre journée.</source>
        <translation>A thought, an image, a moment of your day.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="119"/>
        <source>Aucun souvenir</source>
        <translation>No memory</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="120"/>
        <source>Écrivez votre premier souvenir avec le bouton +, ou gardez une trace de votre journée avec un mémo vocal.</source>
        <translation>Write your first memory with the + button, or keep a trace of your day with a voice memo.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="138"/>
        <source>Reprendre un brouillon</source>
        <translation>Resume a draft</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="163"/>
        <source>%1 fichier(s) de métadonnées sont illisibles. Les enregistrements correspondants sont toujours sur l&apos;appareil.</source>
        <translation>%1 metadata file(s) are unreadable. The matching recordings are still on the device.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="173"/>
        <source>Reconnexion à Nextcloud nécessaire</source>
        <translation>Reconnection to Nextcloud needed</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="174"/>
        <source>Vos souvenirs restent sur cet appareil. Ils repartiront dès que l&apos;accès sera rétabli.</source>
        <translation>Your memories stay on this device. They will go again as soon as access is restored.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="181"/>
        <source>%1 enregistrement(s) interrompu(s) ont été récupérés.</source>
        <translation>%1 interrupted recording(s) were recovered.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="240"/>
        <source>Attention. </source>
        <translation>Warning. </translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="252"/>
        <source>Ouvre les réglages de synchronisation</source>
        <translation>Opens the sync settings</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryWindowState.cpp" line="136"/>
        <source>Ajouter la page du jour</source>
        <translation>Add the day&apos;s page</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryWindowState.cpp" line="138"/>
        <source>Ouvrir la page du jour</source>
        <translation>Open the day&apos;s page</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryWindowState.cpp" line="140"/>
        <source>Écrire pour cette date</source>
        <translation>Write for this date</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryWindowState.cpp" line="142"/>
        <source>Ouvrir la page</source>
        <translation>Open the page</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryWindowState.cpp" line="379"/>
        <source>Souvenirs à ouvrir</source>
        <translation>Memories to open</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryWindowState.cpp" line="390"/>
        <source>Souvenirs vocaux</source>
        <translation>Voice memories</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryWindowState.cpp" line="777"/>
        <source>Nouvel événement</source>
        <translation>New event</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryWindowState.cpp" line="779"/>
        <source>Nouveau rappel</source>
        <translation>New reminder</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryWindowState.cpp" line="782"/>
        <source>Nouvelle entrée</source>
        <translation>New entry</translation>
    </message>
</context>
<context>
    <name>LoginFlowSession</name>
    <message>
        <location filename="../../app/sync/LoginFlowSession.cpp" line="34"/>
        <source>La page de connexion n&apos;a pas pu s&apos;ouvrir.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/LoginFlowSession.cpp" line="37"/>
        <source>Connexion annulée.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/LoginFlowSession.cpp" line="39"/>
        <source>La demande de connexion a expiré. Recommencez depuis le début.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MemoBackupStatus</name>
    <message>
        <location filename="../../app/services/SyncControl.cpp" line="13"/>
        <source>En attente d&apos;envoi</source>
        <translation>Waiting to upload</translation>
    </message>
    <message>
        <location filename="../../app/services/SyncControl.cpp" line="15"/>
        <source>Sauvegardé et vérifié</source>
        <translation>Backed up and verified</translation>
    </message>
    <message>
        <location filename="../../app/services/SyncControl.cpp" line="17"/>
        <source>À vérifier</source>
        <translation>To check</translation>
    </message>
</context>
<context>
    <name>PageSharing</name>
    <message>
        <location filename="../../app/transfer/PageSharing.cpp" line="176"/>
        <source>L’export est en clair, avec les pièces jointes.</source>
        <translation>The export is unencrypted, attachments included.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/PageSharing.cpp" line="181"/>
        <source>Exporter</source>
        <translation>Export</translation>
    </message>
</context>
<context>
    <name>PlaybackController</name>
    <message>
        <location filename="../../app/audio/PlaybackController.cpp" line="119"/>
        <source>Lecture interrompue : %1</source>
        <translation>Playback interrupted: %1</translation>
    </message>
</context>
<context>
    <name>PrivacySettingsPage</name>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="228"/>
        <source>L’empreinte digitale ou le mot de passe de cet ordinateur protège l’ouverture de l’application. Le contenu est masqué lorsque l’app est inactive. Le délai choisi règle la demande d’authentification.</source>
        <translation>The fingerprint or the password of this computer protects opening the application. The content is hidden while the app is inactive. The chosen delay sets when authentication is asked again.</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="233"/>
        <source>Configurez un mot de passe de session sur cet ordinateur pour verrouiller l’application.</source>
        <translation>Set a session password on this computer to lock the application.</translation>
    </message>
</context>
<context>
    <name>RecordingController</name>
    <message>
        <location filename="../../app/audio/RecordingController.cpp" line="29"/>
        <source>Espace insuffisant : environ %1 minutes d&apos;enregistrement disponibles.</source>
        <translation>Not enough space: about %1 minutes of recording available.</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordingController.cpp" line="34"/>
        <source>Le micro n&apos;a pas pu démarrer.</source>
        <translation>The microphone could not start.</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordingController.cpp" line="38"/>
        <source>Un enregistrement est déjà en cours.</source>
        <translation>A recording is already under way.</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordingController.cpp" line="210"/>
        <source>L&apos;espace disque manque : l&apos;enregistrement s&apos;est arrêté pendant qu&apos;il restait de quoi le conserver. Libérez de la place pour enregistrer à nouveau.</source>
        <translation>The disk is running out of space: the recording stopped while there was still room to keep it. Free some space to record again.</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <location filename="../../app/settings/SettingsView.cpp" line="63"/>
        <source>Écriture</source>
        <translation>Writing</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsView.cpp" line="65"/>
        <source>Affichage</source>
        <translation>Display</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsView.cpp" line="67"/>
        <source>Confidentialité</source>
        <translation>Privacy</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsView.cpp" line="69"/>
        <source>Synchronisation</source>
        <translation>Sync</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsView.cpp" line="71"/>
        <source>Calendriers</source>
        <translation>Calendars</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsView.cpp" line="73"/>
        <source>Aide et retour</source>
        <translation>Help and feedback</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsView.cpp" line="75"/>
        <source>À propos</source>
        <translation>About</translation>
    </message>
</context>
<context>
    <name>SyncController</name>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="21"/>
        <source>L&apos;opération n&apos;a pas pu s&apos;achever.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brivalen</name>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="112"/>
        <source>Renommer le dossier</source>
        <translation>Rename the folder</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="112"/>
        <source>Nouveau dossier</source>
        <translation>New folder</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="116"/>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="117"/>
        <source>Nom du dossier</source>
        <translation>Folder name</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="121"/>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="172"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="122"/>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="173"/>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="122"/>
        <source>Créer</source>
        <translation>Create</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="144"/>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="229"/>
        <source>Tags et collections</source>
        <translation>Tags and collections</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="152"/>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="156"/>
        <source>Ajouter un tag</source>
        <translation>Add a tag</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="161"/>
        <source>Collections</source>
        <translation>Collections</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="165"/>
        <source>Ajouter une collection</source>
        <translation>Add a collection</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="234"/>
        <source>Choisissez une note pour ajouter des tags ou des collections. Son dossier ne change pas.</source>
        <translation>Choose a note to add tags or collections. Its folder does not change.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="244"/>
        <source>Créez une page pour lui associer un tag ou une collection.</source>
        <translation>Create a page to give it a tag or a collection.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="248"/>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="305"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="295"/>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="302"/>
        <source>Date du journal</source>
        <translation>Journal date</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="338"/>
        <source>Ouvrir la page du jour</source>
        <translation>Open the day&apos;s page</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="338"/>
        <source>Ajouter la page du jour</source>
        <translation>Add the day&apos;s page</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="339"/>
        <source>Ouvrir la page</source>
        <translation>Open the page</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="339"/>
        <source>Écrire pour cette date</source>
        <translation>Write for this date</translation>
    </message>
</context>
<context>
    <name>brivalen::AboutSettingsPage</name>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="379"/>
        <source>À propos</source>
        <translation>About</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="380"/>
        <source>Brivalen n’envoie ni mesure d’audience ni rapport de plantage. Vos souvenirs restent sur l’appareil et le Nextcloud choisi. Les images distantes ne sont chargées que sur votre demande.</source>
        <translation>Brivalen sends no analytics and no crash reports. Your memories stay on the device and the Nextcloud you chose. Remote images are loaded only when you ask.</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="387"/>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="390"/>
        <source>Revoir l&apos;accueil</source>
        <translation>Show the welcome again</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="423"/>
        <source>Tout supprimer…</source>
        <translation>Erase Everything…</translation>
    </message>
</context>
<context>
    <name>brivalen::ActivityView</name>
    <message>
        <location filename="../../app/kit/ActivityView.cpp" line="98"/>
        <location filename="../../app/kit/ActivityView.cpp" line="99"/>
        <source>Partager le souvenir</source>
        <translation>Share the memory</translation>
    </message>
    <message>
        <location filename="../../app/kit/ActivityView.cpp" line="100"/>
        <source>L’export est en clair, avec les pièces jointes.</source>
        <translation>The export is unencrypted, attachments included.</translation>
    </message>
    <message>
        <location filename="../../app/kit/ActivityView.cpp" line="101"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/kit/ActivityView.cpp" line="102"/>
        <source>Partager</source>
        <translation>Share</translation>
    </message>
    <message>
        <location filename="../../app/kit/ActivityView.cpp" line="105"/>
        <source>Afficher dans le gestionnaire de fichiers</source>
        <translation>Show in the file manager</translation>
    </message>
    <message>
        <location filename="../../app/kit/ActivityView.cpp" line="107"/>
        <source>Envoyer par e-mail</source>
        <translation>Send by e-mail</translation>
    </message>
</context>
<context>
    <name>brivalen::AppEnvironment</name>
    <message>
        <location filename="../../app/services/AppEnvironment.cpp" line="74"/>
        <source>Brivalen ne trouve aucun dossier de données pour y garder le coffre. Vérifiez que votre dossier personnel est accessible.</source>
        <translation>Brivalen cannot find a data folder to keep the vault in. Check that your home folder is accessible.</translation>
    </message>
    <message>
        <location filename="../../app/services/AppEnvironment.cpp" line="92"/>
        <source>Le coffre n&apos;a pas pu être préparé : %1</source>
        <translation>The vault could not be prepared: %1</translation>
    </message>
</context>
<context>
    <name>brivalen::AppLockController</name>
    <message>
        <location filename="../../app/services/AppLockController.cpp" line="124"/>
        <source>Ouvrir Brivalen</source>
        <translation>Open Brivalen</translation>
    </message>
    <message>
        <location filename="../../app/services/AppLockController.cpp" line="142"/>
        <source>Activer le verrouillage d&apos;Brivalen</source>
        <translation>Turn on the Brivalen lock</translation>
    </message>
</context>
<context>
    <name>brivalen::AppLockView</name>
    <message>
        <location filename="../../app/lock/AppLockView.cpp" line="190"/>
        <source>Brivalen est verrouillé</source>
        <translation>Brivalen is locked</translation>
    </message>
    <message>
        <location filename="../../app/lock/AppLockView.cpp" line="191"/>
        <source>Déverrouiller</source>
        <translation>Unlock</translation>
    </message>
    <message>
        <location filename="../../app/lock/AppLockView.cpp" line="192"/>
        <source>Enregistrer sans déverrouiller</source>
        <translation>Record without unlocking</translation>
    </message>
</context>
<context>
    <name>brivalen::BrivalenCommands</name>
    <message>
        <location filename="../../app/shell/BrivalenCommands.cpp" line="145"/>
        <source>&amp;Fichier</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location filename="../../app/shell/BrivalenCommands.cpp" line="164"/>
        <source>É&amp;dition</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <location filename="../../app/shell/BrivalenCommands.cpp" line="170"/>
        <source>&amp;Présentation</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <location filename="../../app/shell/BrivalenCommands.cpp" line="182"/>
        <source>&amp;Aide</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <location filename="../../app/shell/BrivalenCommands.cpp" line="190"/>
        <source>Nouvelle fenêtre</source>
        <translation>New Window</translation>
    </message>
    <message>
        <location filename="../../app/shell/BrivalenCommands.cpp" line="191"/>
        <source>Capture rapide</source>
        <translation>Quick Capture</translation>
    </message>
    <message>
        <location filename="../../app/shell/BrivalenCommands.cpp" line="192"/>
        <source>Écrire un souvenir</source>
        <translation>Write a Memory</translation>
    </message>
    <message>
        <location filename="../../app/shell/BrivalenCommands.cpp" line="193"/>
        <source>Nouvelle page</source>
        <translation>New Page</translation>
    </message>
    <message>
        <location filename="../../app/shell/BrivalenCommands.cpp" line="194"/>
        <source>Dictaphone</source>
        <translation>Dictaphone</translation>
    </message>
    <message>
        <location filename="../../app/shell/BrivalenCommands.cpp" line="195"/>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../../app/shell/BrivalenCommands.cpp" line="196"/>
        <source>Exporter la page en Markdown…</source>
        <translation>Export Page as Markdown…</translation>
    </message>
    <message>
        <location filename="../../app/shell/BrivalenCommands.cpp" line="197"/>
        <source>Importer des notes Markdown…</source>
        <translation>Import Markdown Notes…</translation>
    </message>
    <message>
        <location filename="../../app/shell/BrivalenCommands.cpp" line="198"/>
        <source>Importer des fichiers audio</source>
        <translation>Import Audio Files</translation>
    </message>
    <message>
        <location filename="../../app/shell/BrivalenCommands.cpp" line="199"/>
        <source>Exporter le coffre</source>
        <translation>Export the Vault</translation>
    </message>
    <message>
        <location filename="../../app/shell/BrivalenCommands.cpp" line="200"/>
        <source>Déplacer des pages…</source>
        <translation>Move Pages…</translation>
    </message>
    <message>
        <location filename="../../app/shell/BrivalenCommands.cpp" line="201"/>
        <source>Ouvrir une note</source>
        <translation>Open a Note</translation>
    </message>
    <message>
        <location filename="../../app/shell/BrivalenCommands.cpp" line="202"/>
        <source>Espace de travail</source>
        <translation>Workspace</translation>
    </message>
    <message>
        <location filename="../../app/shell/BrivalenCommands.cpp" line="203"/>
        <source>Aller à aujourd&apos;hui</source>
        <translation>Go to Today</translation>
    </message>
    <message>
        <location filename="../../app/shell/BrivalenCommands.cpp" line="204"/>
        <source>Statistiques</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <location filename="../../app/shell/BrivalenCommands.cpp" line="205"/>
        <source>Lieux</source>
        <translation>Places</translation>
    </message>
    <message>
        <location filename="../../app/shell/BrivalenCommands.cpp" line="206"/>
        <source>Corbeille</source>
        <translation>Trash</translation>
    </message>
    <message>
        <location filename="../../app/shell/BrivalenCommands.cpp" line="207"/>
        <source>Agrandir le texte</source>
        <translation>Larger Text</translation>
    </message>
    <message>
        <location filename="../../app/shell/BrivalenCommands.cpp" line="208"/>
        <source>Réduire le texte</source>
        <translation>Smaller Text</translation>
    </message>
    <message>
        <location filename="../../app/shell/BrivalenCommands.cpp" line="209"/>
        <source>Rechercher</source>
        <translation>Find</translation>
    </message>
    <message>
        <location filename="../../app/shell/BrivalenCommands.cpp" line="210"/>
        <source>Rechercher partout</source>
        <translation>Search Everywhere</translation>
    </message>
    <message>
        <location filename="../../app/shell/BrivalenCommands.cpp" line="211"/>
        <source>Aide Brivalen</source>
        <translation>Brivalen Help</translation>
    </message>
    <message>
        <location filename="../../app/shell/BrivalenCommands.cpp" line="212"/>
        <source>Réglages…</source>
        <translation>Settings…</translation>
    </message>
    <message>
        <location filename="../../app/shell/BrivalenCommands.cpp" line="213"/>
        <source>Quitter</source>
        <translation>Quit</translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarAccountEditor</name>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="35"/>
        <source>Nouveau compte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="35"/>
        <source>Compte de calendrier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="50"/>
        <source>Serveur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="63"/>
        <source>Mot de passe d&apos;application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="64"/>
        <source>Nouveau mot de passe (facultatif)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="66"/>
        <source>Nom du compte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="67"/>
        <source>Adresse du serveur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="68"/>
        <source>Identifiant</source>
        <translation type="unfinished">Identifier</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="70"/>
        <source>Un mot de passe d&apos;application, et non celui du compte : il se révoque sans toucher au reste. L&apos;adresse doit être en HTTPS.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="77"/>
        <source>Vérifier et lister les calendriers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="79"/>
        <source>Vérification…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="97"/>
        <source>Retirer ce compte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="100"/>
        <source>Retirer ce compte ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="103"/>
        <source>Retirer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="104"/>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="117"/>
        <source>Annuler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="111"/>
        <source>Le calendrier reste sur le serveur. Seuls le compte, son mot de passe et son cache local sont oubliés.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="119"/>
        <source>Enregistrer</source>
        <translation type="unfinished">Save</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="214"/>
        <source>Cette adresse n&apos;est pas valide.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="216"/>
        <source>L&apos;adresse doit être en HTTPS.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="218"/>
        <source>Identifiant ou mot de passe refusé.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="224"/>
        <source>Ce serveur n&apos;a pas répondu comme un serveur CalDAV.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="235"/>
        <source>Événements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="237"/>
        <source>Tâches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="239"/>
        <source>Lecture seule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="293"/>
        <source>Le serveur a répondu, mais n&apos;offre aucun calendrier.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="309"/>
        <source>Calendriers à afficher</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="336"/>
        <source>Rien n&apos;est coché par défaut : Brivalen n&apos;affiche que ce que vous choisissez.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="349"/>
        <source>Aucun calendrier accessible en écriture.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="352"/>
        <source>Brivalen affichera ce calendrier sans y rien créer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="357"/>
        <source>Ne rien créer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="370"/>
        <source>Nouveaux événements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="372"/>
        <source>Nouvelles tâches</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarConflictView</name>
    <message>
        <location filename="../../app/calendar/CalendarConflictView.cpp" line="26"/>
        <source>Modifications en conflit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarConflictView.cpp" line="42"/>
        <source>Fermer</source>
        <translation type="unfinished">Close</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarConflictView.cpp" line="70"/>
        <source>Ici : supprimé</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarConflictView.cpp" line="70"/>
        <source>Ici</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarConflictView.cpp" line="70"/>
        <source>Suppression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarConflictView.cpp" line="77"/>
        <source>Sur le serveur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarConflictView.cpp" line="83"/>
        <source>L&apos;objet n&apos;y est plus.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarConflictView.cpp" line="85"/>
        <source>Version inconnue : elle n&apos;a pas pu être relue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarConflictView.cpp" line="96"/>
        <source>Objet du calendrier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarConflictView.cpp" line="107"/>
        <source>Aucune modification en attente de décision.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarConflictView.cpp" line="132"/>
        <source>Garder ma version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarConflictView.cpp" line="135"/>
        <source>Garder celle du serveur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarConflictView.cpp" line="142"/>
        <source>L&apos;objet a disparu du serveur. Garder votre version le recrée ; garder celle du serveur abandonne votre modification.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarConflictView.cpp" line="144"/>
        <source>Un autre client a modifié cet objet depuis votre dernière lecture. Rien n&apos;a été écrasé.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarController</name>
    <message>
        <location filename="../../app/calendar/CalendarController.cpp" line="465"/>
        <source>Les comptes de calendrier n&apos;ont pas pu être relus : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarController.cpp" line="474"/>
        <source>Les modifications de calendrier en attente n&apos;ont pas pu être relues : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarController.cpp" line="504"/>
        <source>Les comptes de calendrier n&apos;ont pas pu être enregistrés : %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarObjectEditor</name>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="72"/>
        <source>Nouvel événement</source>
        <translation type="unfinished">New event</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="72"/>
        <source>Nouvelle tâche</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="73"/>
        <source>Modifier l&apos;événement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="73"/>
        <source>Modifier la tâche</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="152"/>
        <source>Titre de l&apos;événement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="152"/>
        <source>Titre de la tâche</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="165"/>
        <source>Toute la journée</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="173"/>
        <source>Début</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="174"/>
        <source>Fin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="176"/>
        <source>Un jour entier reste un jour : Brivalen ne lui donne pas d&apos;heure.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="189"/>
        <source>Avec une échéance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="191"/>
        <source>Jour entier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="195"/>
        <source>À faire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="196"/>
        <source>En cours</source>
        <translation type="unfinished">In progress</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="197"/>
        <source>Terminé</source>
        <translation type="unfinished">Done</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="198"/>
        <source>Annulé</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="204"/>
        <source>Échéance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="205"/>
        <source>État</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="224"/>
        <source>Lieu</source>
        <translation type="unfinished">Place</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="229"/>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="233"/>
        <source>Catégories, séparées par des virgules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="238"/>
        <source>Où l&apos;enregistrer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="244"/>
        <source>Aucun calendrier n&apos;est désigné pour les nouveaux objets de ce type. Choisissez-en un dans les réglages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="250"/>
        <source>Calendrier</source>
        <translation type="unfinished">Calendar</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="278"/>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="284"/>
        <source>Supprimer</source>
        <translation type="unfinished">Delete</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="281"/>
        <source>Supprimer cet objet ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="282"/>
        <source>Il sera retiré du calendrier sur le serveur.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="285"/>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="297"/>
        <source>Annuler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="293"/>
        <source>La suppression part au serveur à la prochaine passe.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="299"/>
        <source>Enregistrer</source>
        <translation type="unfinished">Save</translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarSettingsView</name>
    <message>
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="78"/>
        <source>Calendriers et tâches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="98"/>
        <source>Jamais relu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="99"/>
        <source>Relu %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="107"/>
        <source>Événements et tâches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="109"/>
        <source>Tâches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="111"/>
        <source>Événements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="112"/>
        <source>Rien de connu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="126"/>
        <source>Brivalen lit les calendriers et les listes de tâches au format CalDAV : Nextcloud, ownCloud, Radicale, Baïkal, SOGo, Fastmail, iCloud avec un mot de passe d&apos;application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="130"/>
        <source>Google Agenda n&apos;est pas pris en charge : il demande une autorisation OAuth qu&apos;Brivalen ne sait pas donner.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="171"/>
        <source>Aucun calendrier désigné pour les nouveaux objets : Brivalen affiche sans rien créer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="176"/>
        <source>Aucun calendrier choisi : rien n&apos;est affiché.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="186"/>
        <source>%1 modification(s) à trancher</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="190"/>
        <source>Un autre client a modifié ces objets depuis votre dernière lecture. Rien n&apos;a été écrasé.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="197"/>
        <source>%1 modification(s) en attente d&apos;envoi.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="207"/>
        <source>Ajouter un compte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="214"/>
        <source>Relire maintenant</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brivalen::DisplaySettingsPage</name>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="180"/>
        <source>Affichage</source>
        <translation>Display</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="180"/>
        <source>La taille du système reste la référence ; les autres valeurs ne changent qu&apos;Brivalen.</source>
        <translation>The system size stays the reference; the other values change only Brivalen.</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="183"/>
        <source>Apparence du système</source>
        <translation>System appearance</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="184"/>
        <source>Clair</source>
        <translation>Light</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="185"/>
        <source>Sombre</source>
        <translation>Dark</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="188"/>
        <source>Apparence</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="194"/>
        <source>Taille du système</source>
        <translation>System size</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="195"/>
        <source>Normale</source>
        <translation>Normal</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="196"/>
        <source>Grande</source>
        <translation>Large</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="197"/>
        <source>Très grande</source>
        <translation>Very large</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="199"/>
        <source>Taille du texte</source>
        <translation>Text size</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="204"/>
        <source>Langue et autorisations</source>
        <translation>Language and permissions</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="206"/>
        <source>Langue du système</source>
        <translation>System language</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="210"/>
        <source>Langue</source>
        <translation>Language</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="217"/>
        <source>Autorisé</source>
        <translation>Allowed</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="217"/>
        <source>Refusé</source>
        <translation>Denied</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="220"/>
        <source>Micro</source>
        <translation>Microphone</translation>
    </message>
</context>
<context>
    <name>brivalen::EraseEverythingView</name>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="44"/>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="304"/>
        <source>Tout supprimer</source>
        <translation>Erase Everything</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="66"/>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="281"/>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="306"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="121"/>
        <source>Les brouillons enregistrés sur cet appareil</source>
        <translation>The drafts saved on this device</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="124"/>
        <source>Les copies de sécurité locales des coffres</source>
        <translation>The local backup copies of vaults</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="126"/>
        <source>%1 entrée(s) du journal avec leur texte et leurs photos</source>
        <translation>%1 journal entry(ies) with their text and photos</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="129"/>
        <source>%1 souvenir(s) sur cet appareil, soit %2</source>
        <translation>%1 memory(ies) on this device, totalling %2</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="134"/>
        <source>%1 souvenir(s) dans la corbeille</source>
        <translation>%1 memory(ies) in the trash</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="137"/>
        <source>%1 enregistrement(s) interrompu(s) pas encore récupéré(s)</source>
        <translation>%1 interrupted recording(s) not yet recovered</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="142"/>
        <source>%1 version(s) conservée(s) après des conflits</source>
        <translation>%1 version(s) kept after conflicts</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="145"/>
        <source>Le coffre sur %1, dossier « %2 » : souvenirs et corbeille</source>
        <translation>The vault on %1, folder “%2”: memories and trash</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="148"/>
        <source>Le mot de passe d&apos;application Nextcloud, dans le trousseau de cet appareil</source>
        <translation>The Nextcloud app password, in this device's keyring</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="152"/>
        <source>L&apos;état et le journal de synchronisation, les réglages de l&apos;application</source>
        <translation>The sync state and history, the application's settings</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="161"/>
        <source>La corbeille de Nextcloud et les versions qu&apos;il conserve : le dossier y reste jusqu&apos;à ce qu&apos;elle soit vidée. Videz-la depuis Nextcloud.</source>
        <translation>Nextcloud's trash and the versions it keeps: the folder stays there until the trash is emptied. Empty it from Nextcloud.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="165"/>
        <source>Les sauvegardes de %1, qui dépendent de son administrateur.</source>
        <translation>The backups of %1, which depend on its administrator.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="167"/>
        <source>Le mot de passe d&apos;application sur le serveur : révoquez-le dans Nextcloud, Paramètres personnels › Sécurité.</source>
        <translation>The app password on the server: revoke it in Nextcloud, Personal settings › Security.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="171"/>
        <source>Les exports que vous avez faits, là où vous les avez rangés.</source>
        <translation>The exports you made, wherever you put them.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="173"/>
        <source>Les sauvegardes de cet ordinateur qui contiennent déjà le coffre.</source>
        <translation>This computer's backups that already contain the vault.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="182"/>
        <source>Nextcloud refuse l&apos;accès de cet appareil.</source>
        <translation>Nextcloud refuses access to this device.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="190"/>
        <source>Pas de connexion au serveur.</source>
        <translation>No connection to the server.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="222"/>
        <source>Erreur inattendue.</source>
        <translation>Unexpected error.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="253"/>
        <source>La suppression n&apos;est pas allée au bout : %1 Relancez-la.</source>
        <translation>The erase did not complete: %1 Run it again.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="269"/>
        <source>Le serveur n&apos;a pas pu être vidé</source>
        <translation>The server could not be emptied</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="270"/>
        <source>%1 Rien n&apos;a encore été supprimé.</source>
        <translation>%1 Nothing has been erased yet.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="276"/>
        <source>Réessayer</source>
        <translation>Try Again</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="279"/>
        <source>Supprimer seulement sur cet appareil</source>
        <translation>Erase on This Device Only</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="298"/>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="299"/>
        <source>Supprimer définitivement tous vos souvenirs ?</source>
        <translation>Permanently erase all your memories?</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="301"/>
        <source>Cette opération ne peut pas être annulée.</source>
        <translation>This cannot be undone.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="328"/>
        <source>Ce qui sera supprimé</source>
        <translation>What will be erased</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="329"/>
        <source>Ce qui échappe à Brivalen</source>
        <translation>What Brivalen cannot reach</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="331"/>
        <source>Les copies restantes</source>
        <translation>Remaining copies</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="332"/>
        <source>Vos souvenirs ne sont pas chiffrés : les copies qui subsistent restent lisibles par qui y accède.</source>
        <translation>Your memories are not encrypted: any remaining copies stay readable by whoever can access them.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="344"/>
        <source>Un enregistrement est en cours : arrêtez-le d&apos;abord.</source>
        <translation>A recording is in progress: stop it first.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="345"/>
        <source>Tout supprimer…</source>
        <translation>Erase Everything…</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="366"/>
        <source>Suppression sur le serveur…</source>
        <translation>Erasing on the server…</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="367"/>
        <source>Suppression sur cet appareil…</source>
        <translation>Erasing on this device…</translation>
    </message>
</context>
<context>
    <name>brivalen::ExportModel</name>
    <message>
        <location filename="../../app/transfer/ExportModel.cpp" line="135"/>
        <source>Les versions du journal n&apos;ont pas pu être vérifiées. Aucun historique n&apos;a été supprimé.</source>
        <translation>The journal versions could not be verified. No history was deleted.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportModel.cpp" line="181"/>
        <source>Pas assez de place : l&apos;export demande environ %1, il en reste %2.</source>
        <translation>Not enough space: the export needs about %1, %2 is left.</translation>
    </message>
</context>
<context>
    <name>brivalen::ExportView</name>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="45"/>
        <location filename="../../app/transfer/ExportView.cpp" line="102"/>
        <source>Exporter le coffre</source>
        <translation>Export Vault</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="51"/>
        <location filename="../../app/transfer/ExportView.cpp" line="143"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="54"/>
        <source>Choisir le dossier et exporter</source>
        <translation>Choose Folder and Export</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="93"/>
        <source>Son audio n&apos;est pas encore sur cet appareil.</source>
        <translation>Its audio is not on this device yet.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="97"/>
        <source>Illisible : le fichier est peut-être abîmé.</source>
        <translation>Unreadable: the file may be damaged.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="143"/>
        <source>Terminé</source>
        <translation>Done</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="155"/>
        <source>%1 sur %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="163"/>
        <source>Gardez Brivalen ouvert jusqu&apos;à la fin : un export se poursuit peu de temps en arrière-plan.</source>
        <translation>Keep Brivalen open until the end: an export only continues briefly in the background.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="167"/>
        <location filename="../../app/transfer/ExportView.cpp" line="169"/>
        <source>Export en cours</source>
        <translation>Exporting</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="170"/>
        <source>Arrêter l&apos;export</source>
        <translation>Stop Export</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="186"/>
        <source>Le dossier contient aussi LISEZMOI.txt, qui explique son contenu, et index.csv, la liste des souvenirs pour un tableur.</source>
        <translation>The folder also contains LISEZMOI.txt, which explains its contents, and index.csv, the list of memories for a spreadsheet.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="188"/>
        <source>Afficher dans le gestionnaire de fichiers</source>
        <translation>Show in File Manager</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="198"/>
        <source>Entrées du journal exportées</source>
        <translation>Journal entries exported</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="201"/>
        <source>Le dossier Journal contient le texte, les photos JPEG et les métadonnées de vos entrées.</source>
        <translation>The Journal folder contains the text, JPEG photos and metadata of your entries.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="205"/>
        <source>%1 souvenirs exportés</source>
        <translation>%1 memories exported</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="207"/>
        <source>%1 dans « %2 ».</source>
        <translation>%1 to “%2”.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="209"/>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="214"/>
        <source>Non exportés</source>
        <translation>Not exported</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="235"/>
        <source>Tous vos souvenirs sont copiés dans le dossier de votre choix — sur cet appareil, dans un autre nuage, sur une clé —, avec leurs titres, tags, notes et repères, dans une arborescence lisible sans Brivalen.</source>
        <translation>All your memories are copied into the folder of your choice — on this device, another cloud, a USB stick — with their titles, tags, notes and markers, in a tree readable without Brivalen.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="243"/>
        <source>La corbeille n&apos;est pas exportée.</source>
        <translation>The trash is not exported.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="244"/>
        <source>La corbeille n&apos;est pas exportée, ni les %1 fichier(s) de métadonnées illisibles.</source>
        <translation>The trash is not exported, nor the %1 unreadable metadata file(s).</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="249"/>
        <source>Souvenirs vocaux</source>
        <translation>Voice memories</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="251"/>
        <source>Entrées du journal</source>
        <translation>Journal entries</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="253"/>
        <source>Taille estimée</source>
        <translation>Estimated size</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="258"/>
        <source>L’export est en clair. Toute personne ayant accès au dossier peut lire les notes et leurs pièces jointes. Brivalen ne peut plus effacer cette copie.</source>
        <translation>The export is unencrypted. Anyone with access to the folder can read the notes and their attachments. Brivalen can no longer erase this copy.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="268"/>
        <source>Export arrêté. Ce qui était déjà exporté reste dans le dossier.</source>
        <translation>Export stopped. What was already exported stays in the folder.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="276"/>
        <source>Brivalen y crée un dossier daté ; rien de ce qui s&apos;y trouve déjà n&apos;est modifié.</source>
        <translation>Brivalen creates a dated folder there; nothing already in it is changed.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="279"/>
        <source>Aucun souvenir à exporter pour l&apos;instant.</source>
        <translation>No memories to export yet.</translation>
    </message>
</context>
<context>
    <name>brivalen::FeedbackView</name>
    <message>
        <location filename="../../app/settings/FeedbackView.cpp" line="173"/>
        <source>Aucune application de messagerie</source>
        <translation>No mail application</translation>
    </message>
    <message>
        <location filename="../../app/settings/FeedbackView.cpp" line="174"/>
        <source>Écrivez-nous à </source>
        <translation>Write to us at </translation>
    </message>
    <message>
        <location filename="../../app/settings/FeedbackView.cpp" line="176"/>
        <source>Copier l&apos;adresse</source>
        <translation>Copy the address</translation>
    </message>
    <message>
        <location filename="../../app/settings/FeedbackView.cpp" line="178"/>
        <location filename="../../app/settings/FeedbackView.cpp" line="210"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/settings/FeedbackView.cpp" line="196"/>
        <source>Nous écrire</source>
        <translation>Write to us</translation>
    </message>
    <message>
        <location filename="../../app/settings/FeedbackView.cpp" line="201"/>
        <source>Type</source>
        <translation>Kind</translation>
    </message>
    <message>
        <location filename="../../app/settings/FeedbackView.cpp" line="202"/>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <location filename="../../app/settings/FeedbackView.cpp" line="204"/>
        <location filename="../../app/settings/FeedbackView.cpp" line="205"/>
        <source>Informations jointes</source>
        <translation>Attached information</translation>
    </message>
    <message>
        <location filename="../../app/settings/FeedbackView.cpp" line="206"/>
        <source>Ces lignes partent dans le corps du message. Vous pouvez les modifier ou les effacer avant l&apos;envoi.</source>
        <translation>These lines go in the body of the message. You can change or delete them before sending.</translation>
    </message>
    <message>
        <location filename="../../app/settings/FeedbackView.cpp" line="208"/>
        <source>Aucune donnée n&apos;est transmise par l&apos;application. Le message part depuis votre compte, avec ce que vous y laissez.</source>
        <translation>The application transmits no data. The message leaves from your own account, with what you leave in it.</translation>
    </message>
    <message>
        <location filename="../../app/settings/FeedbackView.cpp" line="211"/>
        <source>Envoyer</source>
        <translation>Send</translation>
    </message>
</context>
<context>
    <name>brivalen::HelpSettingsPage</name>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="342"/>
        <source>Aide et retour</source>
        <translation>Help and feedback</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="343"/>
        <source>Votre message s&apos;ouvre dans votre application de messagerie, prérempli et modifiable. Rien n&apos;est envoyé automatiquement.</source>
        <translation>Your message opens in your mail application, prefilled and editable. Nothing is sent automatically.</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="346"/>
        <source>Signaler un problème</source>
        <translation>Report a problem</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="351"/>
        <source>Suggérer une amélioration</source>
        <translation>Suggest an improvement</translation>
    </message>
</context>
<context>
    <name>brivalen::HelpWindow</name>
    <message>
        <location filename="../../app/shell/MainWindow.cpp" line="90"/>
        <location filename="../../app/shell/MainWindow.cpp" line="100"/>
        <source>Aide Brivalen</source>
        <translation>Brivalen Help</translation>
    </message>
</context>
<context>
    <name>brivalen::ImportView</name>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="71"/>
        <location filename="../../app/audio/ImportView.cpp" line="104"/>
        <source>Importer</source>
        <translation>Import</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="102"/>
        <location filename="../../app/audio/ImportView.cpp" line="362"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="175"/>
        <source>Archive, converti sans perte</source>
        <translation>Archive, converted losslessly</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="178"/>
        <source>Voix, gardé tel quel</source>
        <translation>Voice, kept as is</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="183"/>
        <source>Voix, converti en AAC</source>
        <translation>Voice, converted to AAC</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/audio/ImportView.cpp" line="191"/>
        <source>%n souvenirs importés.</source>
        <translation>
            <numerusform>%n memory imported.</numerusform>
            <numerusform>%n memories imported.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="191"/>
        <source>Aucun fichier importé.</source>
        <translation>No file imported.</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/audio/ImportView.cpp" line="194"/>
        <source>%n fichiers à importer.</source>
        <translation>
            <numerusform>%n file to import.</numerusform>
            <numerusform>%n files to import.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="194"/>
        <source>Aucun fichier à importer.</source>
        <translation>No file to import.</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="197"/>
        <source>Les fichiers d&apos;origine ne sont pas modifiés. Un mémo vocal compressé entre tel quel ; les autres formats sont convertis au format du coffre.</source>
        <translation>The original files are not changed. A compressed voice memo goes in as is; other formats are converted to the vault&apos;s format.</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="237"/>
        <source>Importer ce fichier</source>
        <translation>Import this file</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="251"/>
        <source>Titre</source>
        <translation>Title</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="261"/>
        <source>Enregistré le</source>
        <translation>Recorded on</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="269"/>
        <source>Date à vérifier : le fichier ne dit pas quand il a été enregistré, et elle ne se modifiera plus après l&apos;import.</source>
        <translation>Date to check: the file does not say when it was recorded, and it can no longer be changed after the import.</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="273"/>
        <source>Durée</source>
        <translation>Duration</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="277"/>
        <source>Qualité</source>
        <translation>Quality</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="303"/>
        <source>Import en cours…</source>
        <translation>Importing…</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="304"/>
        <source>Lecture du fichier…</source>
        <translation>Reading the file…</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="308"/>
        <source>Importé</source>
        <translation>Imported</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="309"/>
        <source>Importé : « %1 »</source>
        <translation>Imported: “%1”</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="349"/>
        <source>Ressemble à « %1 », enregistré le %2. Déjà importé ?</source>
        <translation>Looks like “%1”, recorded on %2. Already imported?</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="362"/>
        <source>Terminé</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalAgendaNavigation</name>
    <message>
        <location filename="../../app/journal/JournalAgendaNavigation.cpp" line="52"/>
        <location filename="../../app/journal/JournalAgendaNavigation.cpp" line="64"/>
        <source>Date du journal</source>
        <translation>Journal date</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalAgendaNavigation.cpp" line="75"/>
        <source>Aujourd’hui</source>
        <translation>Today</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalAgendaNavigation.cpp" line="211"/>
        <source>Mois précédent</source>
        <translation>Previous month</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalAgendaNavigation.cpp" line="211"/>
        <source>Semaine précédente</source>
        <translation>Previous week</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalAgendaNavigation.cpp" line="212"/>
        <source>Mois suivant</source>
        <translation>Next month</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalAgendaNavigation.cpp" line="212"/>
        <source>Semaine suivante</source>
        <translation>Next week</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalAgendaNavigation.cpp" line="213"/>
        <source>Voir la semaine</source>
        <translation>Show the week</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalAgendaNavigation.cpp" line="213"/>
        <source>Voir le mois</source>
        <translation>Show the month</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalAttachmentPreview</name>
    <message>
        <location filename="../../app/compose/JournalAttachmentPreview.cpp" line="57"/>
        <source>Aucun aperçu n’est disponible pour ce type de fichier.</source>
        <translation>No preview is available for this type of file.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentPreview.cpp" line="62"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentPreview.cpp" line="73"/>
        <source>Cette image ne peut pas être affichée.</source>
        <translation>This image cannot be shown.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentPreview.cpp" line="92"/>
        <source>Ce document PDF ne peut pas être affiché.</source>
        <translation>This PDF document cannot be shown.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentPreview.cpp" line="105"/>
        <source>Ce texte ne peut pas être affiché.</source>
        <translation>This text cannot be shown.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentPreview.cpp" line="109"/>
        <source>… (la suite du fichier n’est pas affichée)</source>
        <translation>… (the rest of the file is not shown)</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalAttachmentRow</name>
    <message>
        <location filename="../../app/compose/JournalAttachmentRow.cpp" line="84"/>
        <source>Annotations PDF</source>
        <translation>PDF annotations</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentRow.cpp" line="93"/>
        <source>Retirer le fichier</source>
        <translation>Remove the file</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentRow.cpp" line="103"/>
        <source>Le fichier n’a pas pu être ouvert. Réessayez.</source>
        <translation>The file could not be opened. Try again.</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalAttachmentsSidebar</name>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="102"/>
        <source>Pièces jointes</source>
        <translation>Attachments</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="104"/>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="157"/>
        <source>Ajouter à cette entrée</source>
        <translation>Add to this entry</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="111"/>
        <source>Tableau blanc</source>
        <translation>Whiteboard</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="113"/>
        <source>Lier une note</source>
        <translation>Link a note</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="115"/>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="159"/>
        <source>Ajouter des fichiers…</source>
        <translation>Add files…</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="117"/>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="161"/>
        <source>Ajouter des photos</source>
        <translation>Add photos</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="119"/>
        <source>Prendre une photo</source>
        <translation>Take a photo</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="121"/>
        <source>Ajouter un lieu</source>
        <translation>Add a place</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="123"/>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="163"/>
        <source>Dictaphone</source>
        <translation>Dictaphone</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="125"/>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="166"/>
        <source>Ajouter une note manuscrite</source>
        <translation>Add a handwritten note</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="129"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="212"/>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="212"/>
        <source>Retirer l’audio</source>
        <translation>Remove the audio</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="220"/>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="228"/>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="445"/>
        <source>Note manuscrite</source>
        <translation>Handwritten note</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="221"/>
        <source>Retirer la note manuscrite</source>
        <translation>Remove the handwritten note</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="242"/>
        <source>Lieu</source>
        <translation>Place</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="242"/>
        <source>Retirer le lieu</source>
        <translation>Remove the place</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="267"/>
        <source>Préparation de la photo…</source>
        <translation>Preparing the photo…</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="276"/>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="388"/>
        <source>Tags et collections</source>
        <translation>Tags and collections</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalAudioCaptureView</name>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="35"/>
        <source>Dictaphone</source>
        <translation>Dictaphone</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="68"/>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="71"/>
        <source>Micro</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="81"/>
        <source>Actualiser les micros</source>
        <translation>Refresh the microphones</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="88"/>
        <source>Niveau du micro</source>
        <translation>Microphone level</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="94"/>
        <source>L’audio sera ajouté à cette entrée.</source>
        <translation>The audio will be added to this entry.</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="97"/>
        <source>20 minutes maximum par enregistrement.</source>
        <translation>20 minutes at most per recording.</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="113"/>
        <source>Réessayer</source>
        <translation>Try again</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="117"/>
        <source>Enregistrer une copie…</source>
        <translation>Save a copy…</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="127"/>
        <source>Démarrer l’enregistrement</source>
        <translation>Start recording</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="140"/>
        <source>Ajouter l’audio à l’entrée</source>
        <translation>Add the audio to the entry</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="147"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="194"/>
        <source>Choix du système</source>
        <translation>System default</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="201"/>
        <source>Micro indisponible</source>
        <translation>Microphone unavailable</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="210"/>
        <source>Prêt à enregistrer</source>
        <translation>Ready to record</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="211"/>
        <source>En pause</source>
        <translation>Paused</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="212"/>
        <source>Enregistrement</source>
        <translation>Recording</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="222"/>
        <source>Reprendre</source>
        <translation>Resume</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="222"/>
        <source>Mettre en pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="234"/>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="254"/>
        <source>L’audio n’a pas pu être ajouté. Réessayez.</source>
        <translation>The audio could not be added. Try again.</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="271"/>
        <source>La copie n’a pas pu être enregistrée. L’audio reste conservé ici.</source>
        <translation>The copy could not be saved. The audio is still kept here.</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="280"/>
        <source>Enregistrer une copie</source>
        <translation>Save a copy</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="281"/>
        <source>Audio (*.m4a)</source>
        <translation>Audio (*.m4a)</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalAudioPreview</name>
    <message>
        <location filename="../../app/audio/JournalAudioPreview.cpp" line="66"/>
        <source>Position de lecture</source>
        <translation>Playback position</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioPreview.cpp" line="72"/>
        <source>Lecture de l’audio impossible.</source>
        <translation>The audio cannot be played.</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioPreview.cpp" line="136"/>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioPreview.cpp" line="136"/>
        <source>Écouter l’audio</source>
        <translation>Play the audio</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalAudioTranscriptView</name>
    <message>
        <location filename="../../app/audio/JournalAudioTranscriptView.cpp" line="76"/>
        <source>Modifier la transcription</source>
        <translation>Edit the transcript</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioTranscriptView.cpp" line="80"/>
        <source>Transcrire l&apos;enregistrement</source>
        <translation>Transcribe the recording</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioTranscriptView.cpp" line="97"/>
        <source>Transcription en cours…</source>
        <translation>Transcribing…</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioTranscriptView.cpp" line="101"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioTranscriptView.cpp" line="121"/>
        <source>Conserver la transcription</source>
        <translation>Keep the transcript</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioTranscriptView.cpp" line="124"/>
        <source>Ajouter à la note</source>
        <translation>Add to the note</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioTranscriptView.cpp" line="127"/>
        <source>Ignorer</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioTranscriptView.cpp" line="140"/>
        <source>La transcription horodatée se fait sur l’appareil. Elle est protégée et synchronisée avec la note.</source>
        <translation>The timed transcript is made on the device. It is protected and synced with the note.</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioTranscriptView.cpp" line="259"/>
        <source>La transcription a échoué. L&apos;enregistrement est intact ; réessayez.</source>
        <translation>The transcription failed. The recording is intact; try again.</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioTranscriptView.cpp" line="299"/>
        <source>Rien à conserver : tous les passages sont vides.</source>
        <translation>Nothing to keep: every passage is empty.</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioTranscriptView.cpp" line="304"/>
        <source>La transcription est trop longue pour être conservée (plus de 500 000 octets). Raccourcissez des passages.</source>
        <translation>The transcript is too long to be kept (more than 500,000 bytes). Shorten some passages.</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioTranscriptView.cpp" line="328"/>
        <source>Passage audio</source>
        <translation>Audio passage</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioTranscriptView.cpp" line="337"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioTranscriptView.cpp" line="366"/>
        <source>Texte</source>
        <translation>Text</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalBulkMoveDialog</name>
    <message>
        <location filename="../../app/library/JournalBulkMoveDialog.cpp" line="21"/>
        <source>Déplacer des pages…</source>
        <translation>Move Pages…</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalBulkMoveDialog.cpp" line="27"/>
        <location filename="../../app/library/JournalBulkMoveDialog.cpp" line="139"/>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalBulkMoveDialog.cpp" line="37"/>
        <source>Dossier</source>
        <translation>Folder</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalBulkMoveDialog.cpp" line="41"/>
        <location filename="../../app/library/JournalBulkMoveDialog.cpp" line="42"/>
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalBulkMoveDialog.cpp" line="44"/>
        <source>Une note illisible ne peut pas être déplacée, et un dossier ne peut pas être imbriqué plus de douze fois.</source>
        <translation>An unreadable note cannot be moved, and a folder cannot be nested more than twelve times.</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalBulkMoveDialog.cpp" line="61"/>
        <source>Déplacement en cours…</source>
        <translation>Moving…</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalBulkMoveDialog.cpp" line="66"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalBulkMoveDialog.cpp" line="67"/>
        <source>Déplacer</source>
        <translation>Move</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalComposeModel</name>
    <message>
        <location filename="../../app/compose/JournalComposeModel.cpp" line="414"/>
        <source>Modifier la page</source>
        <translation>Edit the page</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeModel.cpp" line="414"/>
        <location filename="../../app/compose/JournalComposeModel.cpp" line="427"/>
        <source>Nouvelle page</source>
        <translation>New Page</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeModel.cpp" line="415"/>
        <source>Modifier le souvenir</source>
        <translation>Edit the memory</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeModel.cpp" line="415"/>
        <location filename="../../app/compose/JournalComposeModel.cpp" line="427"/>
        <source>Écrire un souvenir</source>
        <translation>Write a Memory</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeModel.cpp" line="486"/>
        <source>Le souvenir n&apos;a pas pu être chargé. Aucun changement n&apos;a été enregistré.</source>
        <translation>The memory could not be loaded. No change was saved.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeModel.cpp" line="628"/>
        <source>Le brouillon ne peut pas être repris. Ouvrez le coffre ou réessayez ; il reste conservé sur cet appareil.</source>
        <translation>The draft cannot be resumed. Open the vault or try again; it is still kept on this device.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeModel.cpp" line="769"/>
        <source>Le souvenir n’a pas pu être enregistré. Son contenu reste ici ; réessayez.</source>
        <translation>The memory could not be saved. Its content stays here; try again.</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalComposePageActions</name>
    <message>
        <location filename="../../app/compose/JournalComposePageActions.cpp" line="23"/>
        <source>Le changement n&apos;a pas pu être enregistré. Le souvenir et ses versions sont conservés ; réessayez.</source>
        <translation>The change could not be saved. The memory and its versions are kept; try again.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposePageActions.cpp" line="73"/>
        <source>L’export n’a pas pu être terminé. La note est conservée.</source>
        <translation>The export could not be finished. The note is kept.</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalComposeTools</name>
    <message>
        <location filename="../../app/compose/JournalComposeTools.cpp" line="21"/>
        <source>Une des photos n&apos;a pas pu être préparée. Choisissez d&apos;autres images.</source>
        <translation>One of the photos could not be prepared. Choose other images.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeTools.cpp" line="27"/>
        <source>La photo n&apos;a pas pu être préparée. Choisissez une autre image.</source>
        <translation>The photo could not be prepared. Choose another image.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeTools.cpp" line="91"/>
        <source>La caméra n’est pas disponible sur cet appareil.</source>
        <translation>The camera is not available on this device.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeTools.cpp" line="107"/>
        <source>Autorisez la caméra pour Brivalen dans les paramètres du système.</source>
        <translation>Allow the camera for Brivalen in the system settings.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeTools.cpp" line="401"/>
        <source>Les fichiers n’ont pas pu être ajoutés. Réessayez.</source>
        <translation>The files could not be added. Try again.</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalComposeView</name>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="172"/>
        <source>Tags et collections</source>
        <translation>Tags and collections</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="227"/>
        <source>Écrire</source>
        <translation>Write</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="232"/>
        <source>Ajouter des photos</source>
        <translation>Add photos</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="245"/>
        <source>Tableau blanc</source>
        <translation>Whiteboard</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="246"/>
        <source>Lier une note</source>
        <translation>Link a note</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="247"/>
        <source>Propriétés de la note</source>
        <translation>Note properties</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="256"/>
        <location filename="../../app/compose/JournalComposeView.cpp" line="257"/>
        <source>Outils de connaissance</source>
        <translation>Knowledge tools</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="263"/>
        <source>Ajouter des fichiers…</source>
        <translation>Add files…</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="265"/>
        <source>Prendre une photo</source>
        <translation>Take a photo</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="267"/>
        <source>Ajouter un lieu</source>
        <translation>Add a place</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="269"/>
        <source>Dictaphone</source>
        <translation>Dictaphone</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="271"/>
        <source>Ajouter une note manuscrite</source>
        <translation>Add a handwritten note</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="280"/>
        <source>Retour</source>
        <translation>Back</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="284"/>
        <source>Pièces jointes</source>
        <translation>Attachments</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="300"/>
        <location filename="../../app/compose/JournalComposeView.cpp" line="609"/>
        <source>Plus</source>
        <translation>More</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="313"/>
        <source>Exporter la page en Markdown…</source>
        <translation>Export Page as Markdown…</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="319"/>
        <location filename="../../app/compose/JournalComposeView.cpp" line="389"/>
        <source>Comparer les versions</source>
        <translation>Compare versions</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="326"/>
        <location filename="../../app/compose/JournalComposeView.cpp" line="772"/>
        <source>Mettre à la corbeille</source>
        <translation>Move to Trash</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="382"/>
        <source>Ouvrir la version plus récente</source>
        <translation>Open the newer version</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="421"/>
        <source>Titre</source>
        <translation>Title</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="423"/>
        <source>Commencer à écrire…</source>
        <translation>Start writing…</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="437"/>
        <source>Préparation de la photo…</source>
        <translation>Preparing the photo…</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="466"/>
        <source>À propos de ce souvenir</source>
        <translation>About this memory</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="468"/>
        <source>La première ligne sert de titre au souvenir.</source>
        <translation>The first line is the memory&apos;s title.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="470"/>
        <source>Les versions précédentes restent conservées dans le coffre.</source>
        <translation>Earlier versions stay kept in the vault.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="487"/>
        <source>Les réglages du coffre sont illisibles. Vérifiez le coffre avant d&apos;enregistrer.</source>
        <translation>The vault&apos;s settings are unreadable. Check the vault before saving.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="498"/>
        <source>Enregistré sur cet ordinateur</source>
        <translation>Saved on this computer</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="520"/>
        <location filename="../../app/compose/JournalComposeView.cpp" line="536"/>
        <source>Réessayer</source>
        <translation>Try again</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="529"/>
        <source>Chargement du souvenir…</source>
        <translation>Loading the memory…</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="608"/>
        <source>Enregistrez les modifications avant d’exporter ou de supprimer.</source>
        <translation>Save the changes before exporting or deleting.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="655"/>
        <source>Sauvegarde du brouillon…</source>
        <translation>Saving the draft…</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="658"/>
        <source>Brouillon enregistré sur cet appareil</source>
        <translation>Draft saved on this device</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="662"/>
        <source>Brouillon repris</source>
        <translation>Draft resumed</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="666"/>
        <source>Le brouillon n’a pas pu être sauvegardé. Gardez cette page ouverte et réessayez.</source>
        <translation>The draft could not be saved. Keep this page open and try again.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="768"/>
        <location filename="../../app/compose/JournalComposeView.cpp" line="769"/>
        <source>Mettre ce souvenir à la corbeille ?</source>
        <translation>Move this memory to the Trash?</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="773"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalConflictView</name>
    <message>
        <location filename="../../app/journal/JournalConflictView.cpp" line="90"/>
        <source>Comparer les versions</source>
        <translation>Compare versions</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalConflictView.cpp" line="129"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalConflictView.cpp" line="132"/>
        <source>Conserver les versions</source>
        <translation>Keep the versions</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalConflictView.cpp" line="157"/>
        <source>Version %1 sur %2</source>
        <translation>Version %1 of %2</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalConflictView.cpp" line="167"/>
        <source>%1 mot(s)</source>
        <translation>%1 word(s)</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalConflictView.cpp" line="215"/>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalConflictView.cpp" line="218"/>
        <source>Collections</source>
        <translation>Collections</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalConflictView.cpp" line="222"/>
        <source>Dossiers</source>
        <translation>Folders</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalConflictView.cpp" line="243"/>
        <location filename="../../app/journal/JournalConflictView.cpp" line="266"/>
        <source>Conserver cette version</source>
        <translation>Keep this version</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalConflictView.cpp" line="262"/>
        <location filename="../../app/journal/JournalConflictView.cpp" line="263"/>
        <source>Conserver cette version ?</source>
        <translation>Keep this version?</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalConflictView.cpp" line="268"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalDayMarkers</name>
    <message>
        <location filename="../../app/journal/JournalCalendarView.cpp" line="46"/>
        <source>Souvenir et événement ce jour-là</source>
        <translation>Memory and event that day</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalCalendarView.cpp" line="48"/>
        <source>Souvenir ce jour-là</source>
        <translation>Memory that day</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalCalendarView.cpp" line="50"/>
        <source>Événement ce jour-là</source>
        <translation>Event that day</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalCalendarView.cpp" line="51"/>
        <source>Aucun souvenir</source>
        <translation>No memory</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalDraftRow</name>
    <message>
        <location filename="../../app/library/JournalDraftRow.cpp" line="120"/>
        <source>Reprendre un brouillon</source>
        <translation>Resume a draft</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalDraftRow.cpp" line="122"/>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalDraftRow.cpp" line="125"/>
        <source>Modifié le </source>
        <translation>Modified on </translation>
    </message>
</context>
<context>
    <name>brivalen::JournalEditorModePicker</name>
    <message>
        <location filename="../../app/editor/JournalEditorModePicker.cpp" line="75"/>
        <source>Mode d’édition</source>
        <translation>Editing mode</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalEditorModePicker.cpp" line="76"/>
        <source>Visuel</source>
        <translation>Visual</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalEditorModePicker.cpp" line="77"/>
        <source>Markdown brut</source>
        <translation>Raw Markdown</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalEntriesSection</name>
    <message>
        <location filename="../../app/journal/JournalEntriesSection.cpp" line="37"/>
        <source>Entrées du journal</source>
        <translation>Journal entries</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntriesSection.cpp" line="150"/>
        <source>Aucune entrée dans la corbeille du journal.</source>
        <translation>No entry in the journal&apos;s Trash.</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntriesSection.cpp" line="151"/>
        <source>Aucune entrée active dans le journal.</source>
        <translation>No active entry in the journal.</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalEntryDetailView</name>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="167"/>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="168"/>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="169"/>
        <source>Plus</source>
        <translation>More</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="173"/>
        <source>Partager ce souvenir</source>
        <translation>Share this memory</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="179"/>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="699"/>
        <source>Mettre à la corbeille</source>
        <translation>Move to Trash</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="185"/>
        <source>Modifier</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="277"/>
        <source>Ce souvenir n&apos;a pas pu être lu. Le fichier est conservé ; vérifiez le coffre et la synchronisation.</source>
        <translation>This memory could not be read. The file is kept; check the vault and the sync.</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="337"/>
        <source>Une version plus récente est disponible. Revenez à la bibliothèque pour la consulter.</source>
        <translation>A newer version is available. Go back to the library to see it.</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="360"/>
        <source>Dans la corbeille</source>
        <translation>In the Trash</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="363"/>
        <source>Restaurer</source>
        <translation>Restore</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="380"/>
        <source>Modifié le %1</source>
        <translation>Edited on %1</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="390"/>
        <source>Ouvrir le tableau blanc</source>
        <translation>Open the whiteboard</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="441"/>
        <source>Transcription horodatée</source>
        <translation>Timed transcript</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="508"/>
        <source>Photo du souvenir</source>
        <translation>Memory photo</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="516"/>
        <source>Photo %1 sur %2</source>
        <translation>Photo %1 of %2</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="537"/>
        <source>Tag %1</source>
        <translation>Tag %1</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="542"/>
        <source>Collection %1</source>
        <translation>Collection %1</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="562"/>
        <source>%1 versions modifiées séparément</source>
        <translation>%1 versions edited separately</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="565"/>
        <source>Deux appareils ont modifié ce souvenir chacun de leur côté. Rien n&apos;a été perdu : comparez-les, puis gardez celle qui compte.</source>
        <translation>Two devices each edited this memory on their own. Nothing was lost: compare them, then keep the one that matters.</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="576"/>
        <source>Comparer les versions</source>
        <translation>Compare versions</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="590"/>
        <source>Conserver celle-ci</source>
        <translation>Keep this one</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="674"/>
        <source>Le changement n&apos;a pas pu être enregistré. Le souvenir et ses versions sont conservés ; réessayez.</source>
        <translation>The change could not be saved. The memory and its versions are kept; try again.</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="694"/>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="695"/>
        <source>Mettre ce souvenir à la corbeille ?</source>
        <translation>Move this memory to the Trash?</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="697"/>
        <source>Cette version pourra être restaurée depuis la corbeille. Les autres versions éventuelles sont conservées.</source>
        <translation>This version can be restored from the Trash. Any other versions are kept.</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="701"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="737"/>
        <source>Ce souvenir n&apos;a pas pu être préparé pour le partage. Réessayez.</source>
        <translation>This memory could not be prepared for sharing. Try again.</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalEntryLinkDelegate</name>
    <message>
        <location filename="../../app/journal/JournalEntryList.cpp" line="287"/>
        <source>Souvenir illisible</source>
        <translation>Unreadable memory</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryList.cpp" line="324"/>
        <source>Entrée audio</source>
        <translation>Audio entry</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryList.cpp" line="327"/>
        <location filename="../../app/journal/JournalEntryList.cpp" line="350"/>
        <source>Note manuscrite</source>
        <translation>Handwritten note</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryList.cpp" line="332"/>
        <source>Photo du souvenir</source>
        <translation>Memory photo</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryList.cpp" line="346"/>
        <source>%1 photos</source>
        <translation>%1 photos</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryList.cpp" line="348"/>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryList.cpp" line="371"/>
        <source>Version %1 sur %2</source>
        <translation>Version %1 of %2</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryList.cpp" line="380"/>
        <source>Modifiée le %1</source>
        <translation>Edited on %1</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryList.cpp" line="431"/>
        <source>À venir</source>
        <translation>Upcoming</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalEntryListModel</name>
    <message>
        <location filename="../../app/journal/JournalEntryList.cpp" line="121"/>
        <source>Souvenir illisible</source>
        <translation>Unreadable memory</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalHandwritingPreview</name>
    <message>
        <location filename="../../app/compose/JournalHandwritingPreview.cpp" line="22"/>
        <source>Note manuscrite</source>
        <translation>Handwritten note</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalHandwritingPreview.cpp" line="43"/>
        <source>Note manuscrite illisible</source>
        <translation>Unreadable handwritten note</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalKnowledgeTools</name>
    <message>
        <location filename="../../app/compose/JournalKnowledgeTools.cpp" line="113"/>
        <source>Ouvrir le tableau blanc</source>
        <translation>Open the whiteboard</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalKnowledgeTools.cpp" line="119"/>
        <source>Ouvrir la source</source>
        <translation>Open the source</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalKnowledgeTools.cpp" line="129"/>
        <source>Capturer la page Web</source>
        <translation>Clip the web page</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalKnowledgeTools.cpp" line="136"/>
        <source>Modifier la vue</source>
        <translation>Edit the view</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalMarkdownHelp</name>
    <message>
        <location filename="../../app/editor/JournalMarkdownHelp.cpp" line="18"/>
        <source>Gras</source>
        <translation>Bold</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownHelp.cpp" line="19"/>
        <source>Italique</source>
        <translation>Italic</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownHelp.cpp" line="20"/>
        <source>Texte barré</source>
        <translation>Strikethrough</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownHelp.cpp" line="21"/>
        <source>Styles de paragraphe</source>
        <translation>Paragraph styles</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownHelp.cpp" line="22"/>
        <source>Liste à puces</source>
        <translation>Bulleted list</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownHelp.cpp" line="23"/>
        <source>Liste numérotée</source>
        <translation>Numbered list</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownHelp.cpp" line="24"/>
        <source>Cases à cocher</source>
        <translation>Checkboxes</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownHelp.cpp" line="25"/>
        <source>Citation</source>
        <translation>Quote</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownHelp.cpp" line="26"/>
        <source>Lien</source>
        <translation>Link</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownHelp.cpp" line="27"/>
        <source>Image Markdown</source>
        <translation>Markdown image</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownHelp.cpp" line="28"/>
        <source>Code en ligne</source>
        <translation>Inline code</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownHelp.cpp" line="29"/>
        <source>Bloc de code</source>
        <translation>Code block</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownHelp.cpp" line="31"/>
        <source>Séparateur</source>
        <translation>Divider</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownHelp.cpp" line="32"/>
        <source>Tableau</source>
        <translation>Table</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownHelp.cpp" line="40"/>
        <source>Aide Markdown</source>
        <translation>Markdown help</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownHelp.cpp" line="55"/>
        <source>La mise en forme apparaît pendant la saisie. Passez en Markdown brut pour voir et modifier tous les caractères de la source.</source>
        <translation>Formatting appears as you type. Switch to raw Markdown to see and edit every character of the source.</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownHelp.cpp" line="57"/>
        <source>Écrivez directement en Markdown ou utilisez les boutons. Le texte et sa mise en forme restent portables.</source>
        <translation>Write Markdown directly or use the buttons. The text and its formatting stay portable.</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownHelp.cpp" line="69"/>
        <source>Les listes se poursuivent avec Entrée. Une ligne vide termine la liste. Au clavier : Ctrl+B, Ctrl+I, Ctrl+K, Ctrl+[ et Ctrl+].</source>
        <translation>Lists continue with Enter. An empty line ends the list. With the keyboard: Ctrl+B, Ctrl+I, Ctrl+K, Ctrl+[ and Ctrl+].</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownHelp.cpp" line="76"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalMarkdownToolbar</name>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="59"/>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="280"/>
        <source>Styles de paragraphe</source>
        <translation>Paragraph styles</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="62"/>
        <source>Paragraphe</source>
        <translation>Paragraph</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="65"/>
        <source>Titre %1</source>
        <translation>Heading %1</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="70"/>
        <source>Gras</source>
        <translation>Bold</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="76"/>
        <source>Italique</source>
        <translation>Italic</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="93"/>
        <source>Listes et retraits</source>
        <translation>Lists and indentation</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="96"/>
        <source>Liste à puces</source>
        <translation>Bulleted list</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="97"/>
        <source>Liste numérotée</source>
        <translation>Numbered list</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="98"/>
        <source>Cases à cocher</source>
        <translation>Checkboxes</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="99"/>
        <source>Cocher ou décocher</source>
        <translation>Check or uncheck</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="101"/>
        <source>Augmenter le retrait</source>
        <translation>Increase indentation</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="102"/>
        <source>Diminuer le retrait</source>
        <translation>Decrease indentation</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="106"/>
        <source>Insérer ou mettre en forme</source>
        <translation>Insert or format</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="109"/>
        <source>Texte barré</source>
        <translation>Strikethrough</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="110"/>
        <source>Citation</source>
        <translation>Quote</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="111"/>
        <source>Code en ligne</source>
        <translation>Inline code</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="112"/>
        <source>Bloc de code</source>
        <translation>Code block</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="113"/>
        <source>Lien</source>
        <translation>Link</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="114"/>
        <source>Lien de référence</source>
        <translation>Reference link</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="115"/>
        <source>Image Markdown</source>
        <translation>Markdown image</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="117"/>
        <source>Tableau</source>
        <translation>Table</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="118"/>
        <source>Séparateur</source>
        <translation>Divider</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="119"/>
        <source>Saut de ligne</source>
        <translation>Line break</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="120"/>
        <source>Échapper les caractères Markdown</source>
        <translation>Escape Markdown characters</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="125"/>
        <source>Annuler la modification</source>
        <translation>Undo the change</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="128"/>
        <source>Rétablir la modification</source>
        <translation>Redo the change</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="133"/>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="293"/>
        <source>Aperçu Markdown</source>
        <translation>Markdown preview</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="137"/>
        <source>Aide Markdown</source>
        <translation>Markdown help</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="180"/>
        <source>Photo du souvenir</source>
        <translation>Memory photo</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="183"/>
        <source>Image distante</source>
        <translation>Remote image</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="293"/>
        <source>Modifier</source>
        <translation>Edit</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalMarkdownView</name>
    <message>
        <location filename="../../app/editor/JournalMarkdownView.cpp" line="184"/>
        <source>Afficher les images distantes</source>
        <translation>Show remote images</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalMoveDialog</name>
    <message>
        <location filename="../../app/library/JournalMoveDialog.cpp" line="68"/>
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalMoveDialog.cpp" line="72"/>
        <location filename="../../app/library/JournalMoveDialog.cpp" line="73"/>
        <source>Dossier</source>
        <translation>Folder</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalMoveDialog.cpp" line="76"/>
        <location filename="../../app/library/JournalMoveDialog.cpp" line="80"/>
        <location filename="../../app/library/JournalMoveDialog.cpp" line="81"/>
        <source>Ordre dans le dossier</source>
        <translation>Order in the folder</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalMoveDialog.cpp" line="87"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalMoveDialog.cpp" line="89"/>
        <source>Déplacer</source>
        <translation>Move</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalMoveDialog.cpp" line="132"/>
        <source>Déplacer le dossier</source>
        <translation>Move the folder</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalMoveDialog.cpp" line="132"/>
        <source>Déplacer la page</source>
        <translation>Move the page</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalMoveDialog.cpp" line="135"/>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalMoveDialog.cpp" line="152"/>
        <source>À la fin</source>
        <translation>At the end</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalMoveDialog.cpp" line="157"/>
        <source>Avant : %1</source>
        <translation>Before: %1</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalOrganizationEditor</name>
    <message>
        <location filename="../../app/compose/JournalOrganizationEditor.cpp" line="19"/>
        <source>Tags et collections</source>
        <translation>Tags and collections</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalOrganizationEditor.cpp" line="25"/>
        <source>Ajouter un tag</source>
        <translation>Add a tag</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalOrganizationEditor.cpp" line="28"/>
        <source>Ajouter une collection</source>
        <translation>Add a collection</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalOrganizationEditor.cpp" line="31"/>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalOrganizationEditor.cpp" line="31"/>
        <source>Collections</source>
        <translation>Collections</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalOrganizationEditor.cpp" line="39"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalOrganizationEditor.cpp" line="40"/>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalOrganizationManager</name>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="186"/>
        <source>Tags et collections</source>
        <translation>Tags and collections</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="226"/>
        <location filename="../../app/library/LibrarySheets.cpp" line="402"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="267"/>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="267"/>
        <source>Aucun tag</source>
        <translation>No tag</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="268"/>
        <source>Collections</source>
        <translation>Collections</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="269"/>
        <source>Aucune collection</source>
        <translation>No collection</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="270"/>
        <location filename="../../app/library/LibrarySheets.cpp" line="365"/>
        <source>Les pages sont conservées.</source>
        <translation>The pages are kept.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="274"/>
        <source>Coffre verrouillé</source>
        <translation>Vault locked</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="303"/>
        <location filename="../../app/library/LibrarySheets.cpp" line="320"/>
        <source>Renommer</source>
        <translation>Rename</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="305"/>
        <location filename="../../app/library/LibrarySheets.cpp" line="364"/>
        <location filename="../../app/library/LibrarySheets.cpp" line="370"/>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="330"/>
        <location filename="../../app/library/LibrarySheets.cpp" line="331"/>
        <source>Nom</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="335"/>
        <location filename="../../app/library/LibrarySheets.cpp" line="372"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="336"/>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="396"/>
        <source>Opération impossible</source>
        <translation>Operation not possible</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="397"/>
        <source>Le changement n&apos;a pas pu être enregistré. Le souvenir et ses versions sont conservés ; réessayez.</source>
        <translation>The change could not be saved. The memory and its versions are kept; try again.</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalPhotoCell</name>
    <message>
        <location filename="../../app/compose/JournalPhotoStrip.cpp" line="151"/>
        <source>Photo %1 sur %2</source>
        <translation>Photo %1 of %2</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalPhotoStrip.cpp" line="166"/>
        <source>Insérer dans le texte</source>
        <translation>Insert in the text</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalPhotoStrip.cpp" line="168"/>
        <source>Retirer la photo</source>
        <translation>Remove the photo</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalPhotoStrip</name>
    <message>
        <location filename="../../app/compose/JournalPhotoStrip.cpp" line="37"/>
        <location filename="../../app/compose/JournalPhotoStrip.cpp" line="39"/>
        <source>Photos</source>
        <translation>Photos</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalResearchModel</name>
    <message>
        <location filename="../../app/workspace/JournalResearchModel.cpp" line="40"/>
        <source>Le lien n’a pas pu être ajouté.</source>
        <translation>The link could not be added.</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalResearchModel.cpp" line="41"/>
        <source>La note n’a pas pu être enregistrée.</source>
        <translation>The note could not be saved.</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalSavedViewEditorModel</name>
    <message>
        <location filename="../../app/workspace/JournalSavedViewEditorModel.cpp" line="24"/>
        <source>Le souvenir n’a pas pu être enregistré. Son contenu reste ici ; réessayez.</source>
        <translation>The memory could not be saved. Its content stays here; try again.</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalStatisticsSheet</name>
    <message>
        <location filename="../../app/library/JournalStatisticsSheet.cpp" line="26"/>
        <source>Votre journal</source>
        <translation>Your journal</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalStatisticsSheet.cpp" line="46"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalWritingCanvas</name>
    <message>
        <location filename="../../app/editor/JournalWritingCanvas.cpp" line="50"/>
        <source>Rechercher</source>
        <translation>Find</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalWritingCanvas.cpp" line="52"/>
        <source>Précédent</source>
        <translation>Previous</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalWritingCanvas.cpp" line="53"/>
        <source>Suivant</source>
        <translation>Next</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalWritingCanvas.cpp" line="54"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalWritingCanvas.cpp" line="75"/>
        <source>Texte du souvenir</source>
        <translation>Memory text</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalWritingCanvasStyle.cpp" line="513"/>
        <source>Photo du souvenir</source>
        <translation>Memory photo</translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryAgendaHeader</name>
    <message>
        <location filename="../../app/library/LibraryAgendaHeader.cpp" line="91"/>
        <source>Calendrier</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryAgendaHeader.cpp" line="93"/>
        <source>Rappels</source>
        <translation>Reminders</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryAgendaHeader.cpp" line="116"/>
        <source>Reprendre un brouillon</source>
        <translation>Resume a draft</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryAgendaHeader.cpp" line="206"/>
        <source>Ouvrir</source>
        <translation>Open</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryAgendaHeader.cpp" line="206"/>
        <source>Écrire</source>
        <translation>Write</translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryColumns</name>
    <message>
        <location filename="../../app/library/LibraryColumns.cpp" line="82"/>
        <source>Déplacement en cours…</source>
        <translation>Moving…</translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryDraftsSheet</name>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="42"/>
        <source>Brouillons</source>
        <translation>Drafts</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="76"/>
        <source>Aucun brouillon</source>
        <translation>No draft</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="84"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="154"/>
        <source>Supprimer ce brouillon ?</source>
        <translation>Delete this draft?</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="155"/>
        <source>Seul ce brouillon local sera supprimé. Les entrées enregistrées et Nextcloud restent inchangés.</source>
        <translation>Only this local draft will be deleted. Saved entries and Nextcloud stay unchanged.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="160"/>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="161"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryModel</name>
    <message numerus="yes">
        <location filename="../../app/services/LibraryModel.cpp" line="180"/>
        <source>%n enregistrement(s) n&apos;ont pas pu être finalisés. Ils sont conservés et seront retentés au prochain lancement.</source>
        <translation>
            <numerusform>%n recording could not be finished. It is kept and will be tried again at the next launch.</numerusform>
            <numerusform>%n recordings could not be finished. They are kept and will be tried again at the next launch.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../app/services/LibraryModel.cpp" line="211"/>
        <source>Le coffre n&apos;a pas pu être lu : %1</source>
        <translation>The vault could not be read: %1</translation>
    </message>
    <message>
        <location filename="../../app/services/LibraryModel.cpp" line="406"/>
        <source>Modification impossible : %1</source>
        <translation>Cannot edit: %1</translation>
    </message>
    <message>
        <location filename="../../app/services/LibraryModel.cpp" line="427"/>
        <source>Suppression impossible : %1</source>
        <translation>Cannot delete: %1</translation>
    </message>
    <message>
        <location filename="../../app/services/LibraryModel.cpp" line="458"/>
        <source>L&apos;enregistrement n&apos;a pas pu être finalisé : %1. Il est conservé et sera retenté au prochain lancement.</source>
        <translation>The recording could not be finished: %1. It is kept and will be tried again at the next launch.</translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryPageActions</name>
    <message>
        <location filename="../../app/library/LibraryPageActions.cpp" line="541"/>
        <source>Le dossier n’a pas pu être modifié. Les pages sont conservées.</source>
        <translation>The folder could not be changed. The pages are kept.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageActions.cpp" line="551"/>
        <source>Dossier supprimé, pages conservées.</source>
        <translation>Folder deleted, pages kept.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageActions.cpp" line="243"/>
        <source>Le déplacement n&apos;a pas pu être enregistré. La page est conservée ; vérifiez le dossier de destination et réessayez.</source>
        <translation>The move could not be saved. The page is kept; check the destination folder and try again.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageActions.cpp" line="273"/>
        <location filename="../../app/library/LibraryPageActions.cpp" line="389"/>
        <source>Déplacé dans le dossier choisi.</source>
        <translation>Moved to the chosen folder.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageActions.cpp" line="300"/>
        <location filename="../../app/library/LibraryPageActions.cpp" line="728"/>
        <source>Annulation impossible : le document ou sa destination a changé.</source>
        <translation>Cannot undo: the document or its destination has changed.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageActions.cpp" line="25"/>
        <source>Le changement n&apos;a pas pu être enregistré. Le souvenir et ses versions sont conservés ; réessayez.</source>
        <translation>The change could not be saved. The memory and its versions are kept; try again.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageActions.cpp" line="374"/>
        <source>Le déplacement n&apos;a pas pu être enregistré. Les pages sont conservées ; vérifiez le dossier de destination et réessayez.</source>
        <translation>The move could not be saved. The pages are kept; check the destination folder and try again.</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/library/LibraryPageActions.cpp" line="429"/>
        <source>%n mis à la corbeille</source>
        <translation>
            <numerusform>%n moved to the Trash</numerusform>
            <numerusform>%n moved to the Trash</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageActions.cpp" line="475"/>
        <source>Choisissez un nom court pour ce dossier.</source>
        <translation>Choose a short name for this folder.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageActions.cpp" line="479"/>
        <source>Le dossier n’a pas pu être créé. Réessayez.</source>
        <translation>The folder could not be created. Try again.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageActions.cpp" line="511"/>
        <source>Le dossier n’a pas pu être renommé. Vérifiez son nom et réessayez.</source>
        <translation>The folder could not be renamed. Check its name and try again.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageActions.cpp" line="694"/>
        <source>Page classée, dossier inchangé.</source>
        <translation>Page filed, folder unchanged.</translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryPlacesSheet</name>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="490"/>
        <location filename="../../app/library/LibrarySheets.cpp" line="505"/>
        <source>Lieux</source>
        <translation>Places</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="522"/>
        <source>Aucun lieu pour l’instant</source>
        <translation>No places yet</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="523"/>
        <source>Les lieux de vos entrées et de vos souvenirs vocaux apparaîtront ici.</source>
        <translation>The places of your entries and voice memories will appear here.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="547"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>brivalen::LibrarySidebarView</name>
    <message>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="297"/>
        <source>Reprendre un brouillon</source>
        <translation>Resume a draft</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="333"/>
        <source>Barre latérale</source>
        <translation>Sidebar</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="370"/>
        <source>Corbeille</source>
        <translation>Trash</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="372"/>
        <source>Réglages</source>
        <translation>Settings</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="388"/>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="632"/>
        <source>Nouvelle page</source>
        <translation>New Page</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="396"/>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="641"/>
        <source>Nouveau dossier</source>
        <translation>New folder</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="402"/>
        <source>Ajouter un tag</source>
        <translation>Add a tag</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="405"/>
        <source>Ajouter une collection</source>
        <translation>Add a collection</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="412"/>
        <source>Options du dossier</source>
        <translation>Folder options</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="414"/>
        <source>Options de la page</source>
        <translation>Page options</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="649"/>
        <source>Renommer le dossier</source>
        <translation>Rename the folder</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="660"/>
        <source>Supprimer le dossier</source>
        <translation>Delete folder</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="665"/>
        <source>Déplacer le dossier</source>
        <translation>Move the folder</translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryTimelineView</name>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="51"/>
        <source>Retirer le filtre </source>
        <translation>Remove the filter </translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="94"/>
        <source>Rechercher partout</source>
        <translation>Search Everywhere</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="114"/>
        <source>Souvenirs</source>
        <translation>Memories</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="236"/>
        <source>Aucune page</source>
        <translation>No page</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="272"/>
        <source>Afficher</source>
        <translation>Show</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="285"/>
        <source>Période</source>
        <translation>Period</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="303"/>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="303"/>
        <source>Collections</source>
        <translation>Collections</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="308"/>
        <source>Aucune note</source>
        <translation>No note</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="323"/>
        <source>Enregistrer une vue</source>
        <translation>Save a view</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="329"/>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="377"/>
        <source>Tout effacer</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="371"/>
        <source>Voix</source>
        <translation>Voice</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="371"/>
        <source>Écrits</source>
        <translation>Writings</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="405"/>
        <source>Classez vos documents en dossiers.</source>
        <translation>File your documents in folders.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="415"/>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="450"/>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="451"/>
        <source>Nouvelle page</source>
        <translation>New Page</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="463"/>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="464"/>
        <source>Nouveau dossier</source>
        <translation>New folder</translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryToolbar</name>
    <message>
        <location filename="../../app/library/LibraryToolbar.cpp" line="148"/>
        <source>Synchronisation en cours</source>
        <translation>Syncing</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryToolbar.cpp" line="156"/>
        <source>Synchronisation</source>
        <translation>Sync</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryToolbar.cpp" line="161"/>
        <location filename="../../app/library/LibraryToolbar.cpp" line="162"/>
        <source>Plus</source>
        <translation>More</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryToolbar.cpp" line="178"/>
        <location filename="../../app/library/LibraryToolbar.cpp" line="179"/>
        <location filename="../../app/library/LibraryToolbar.cpp" line="180"/>
        <source>Filtrer</source>
        <translation>Filter</translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryView</name>
    <message>
        <location filename="../../app/library/LibraryView.cpp" line="299"/>
        <location filename="../../app/library/LibraryView.cpp" line="424"/>
        <source>Annuler</source>
        <translation>Undo</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryView.cpp" line="300"/>
        <location filename="../../app/library/LibraryView.cpp" line="301"/>
        <location filename="../../app/library/LibraryView.cpp" line="387"/>
        <location filename="../../app/library/LibraryView.cpp" line="403"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryView.cpp" line="384"/>
        <source>Opération impossible</source>
        <translation>Operation not possible</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryView.cpp" line="399"/>
        <source>Note indisponible</source>
        <translation>Note unavailable</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryView.cpp" line="400"/>
        <source>La note liée est absente, illisible ou verrouillée.</source>
        <translation>The linked note is missing, unreadable or locked.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryView.cpp" line="416"/>
        <source>Supprimer le dossier en conservant les pages ?</source>
        <translation>Delete the folder and keep its pages?</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryView.cpp" line="417"/>
        <source>Les pages et les sous-dossiers remontent dans le dossier parent. Aucun contenu de page n’est supprimé.</source>
        <translation>The pages and subfolders move up into the parent folder. No page content is deleted.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryView.cpp" line="422"/>
        <source>Supprimer le dossier</source>
        <translation>Delete folder</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryView.cpp" line="558"/>
        <source>Importer des fichiers audio</source>
        <translation>Import audio files</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryView.cpp" line="562"/>
        <source>Fichiers audio (*.m4a *.mp3 *.wav *.aac *.aif *.aiff *.caf *.flac *.ogg *.opus)</source>
        <translation>Audio files (*.m4a *.mp3 *.wav *.aac *.aif *.aiff *.caf *.flac *.ogg *.opus)</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryView.cpp" line="564"/>
        <source>Tous les fichiers (*)</source>
        <translation>All files (*)</translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryWindowModel</name>
    <message>
        <location filename="../../app/library/LibraryWindowModel.cpp" line="101"/>
        <location filename="../../app/library/LibraryWindowModel.cpp" line="105"/>
        <source>Sur cet appareil</source>
        <translation>On this device</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryWindowModel.cpp" line="108"/>
        <source>En attente de sauvegarde</source>
        <translation>Waiting for backup</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryWindowModel.cpp" line="109"/>
        <source>Nextcloud à jour</source>
        <translation>Nextcloud up to date</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryWindowModel.cpp" line="112"/>
        <source>Synchronisation en cours…</source>
        <translation>Syncing…</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryWindowModel.cpp" line="114"/>
        <source>Reconnexion nécessaire</source>
        <translation>Reconnection needed</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryWindowModel.cpp" line="116"/>
        <source>Enregistré sur cet ordinateur · Envoi à réessayer</source>
        <translation>Saved on this computer · Upload to retry</translation>
    </message>
</context>
<context>
    <name>brivalen::MacJournalHelpView</name>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="84"/>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="90"/>
        <source>Aide Brivalen</source>
        <translation>Brivalen Help</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="92"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="104"/>
        <source>Écriture</source>
        <translation>Writing</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="106"/>
        <source>Entrée du journal : une note pour une date. Page : une note libre dans un dossier.</source>
        <translation>Journal entry: a note for a date. Page: a free note in a folder.</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="109"/>
        <source>Ctrl+N : nouvelle entrée · Maj+Ctrl+N : nouvelle page · Ctrl+S : enregistrer</source>
        <translation>Ctrl+N: new entry · Shift+Ctrl+N: new page · Ctrl+S: save</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="111"/>
        <source>Visuel et Markdown brut modifient le même texte. Les tableaux, listes et liens restent des éléments Markdown standard.</source>
        <translation>Visual and raw Markdown edit the same text. Tables, lists and links stay standard Markdown.</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="114"/>
        <source>Dossiers</source>
        <translation>Folders</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="115"/>
        <source>Déposez une page sur un dossier pour la déplacer. Déposez-la sur un tag ou une collection pour la classer sans la déplacer.</source>
        <translation>Drop a page on a folder to move it. Drop it on a tag or a collection to file it without moving it.</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="117"/>
        <source>Les tags sont des mots-clés. Les collections regroupent des pages de plusieurs dossiers.</source>
        <translation>Tags are keywords. Collections gather pages from several folders.</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="120"/>
        <source>Brouillons</source>
        <translation>Drafts</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="121"/>
        <source>Les brouillons restent sur cet ordinateur. Enregistrez la note pour l’ajouter à la bibliothèque et à la synchronisation.</source>
        <translation>Drafts stay on this computer. Save the note to add it to the library and to the sync.</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="124"/>
        <source>Synchronisation Nextcloud</source>
        <translation>Nextcloud sync</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="125"/>
        <source>Enregistré sur cet ordinateur ne signifie pas encore synchronisé. L’état Nextcloud indique si l’envoi est terminé ou s’il attend une connexion.</source>
        <translation>Saved on this computer does not yet mean synced. The Nextcloud status says whether the upload is done or waits for a connection.</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="128"/>
        <source>En cas d’erreur, ouvrez Synchronisation dans Réglages pour connaître la raison et réessayer. Le texte conservé sur cet ordinateur reste disponible.</source>
        <translation>If something fails, open Sync in Settings to see why and try again. The text kept on this computer stays available.</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="132"/>
        <source>Verrouillage</source>
        <translation>Lock</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="133"/>
        <source>Le verrouillage protège l’accès à l’application avec l’empreinte digitale ou le mot de passe de cet ordinateur. Les fichiers du coffre, eux, sont en clair : lisibles par qui accède au dossier ou au Nextcloud.</source>
        <translation>The lock protects access to the application with the fingerprint or the password of this computer. The vault&apos;s files are plain: readable by anyone who reaches the folder or the Nextcloud.</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="138"/>
        <source>Importer et exporter</source>
        <translation>Import and export</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="139"/>
        <source>Le menu Fichier permet d’importer des notes Markdown et des images locales, ou des audios. L’export produit une copie en clair, lisible sans Brivalen.</source>
        <translation>The File menu imports Markdown notes with local images, or audio. The export makes a plain copy, readable without Brivalen.</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="143"/>
        <source>Corbeille</source>
        <translation>Trash</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="144"/>
        <source>Les entrées du journal restent dans la corbeille sans limite de temps. Les anciens mémos vocaux y restent 30 jours.</source>
        <translation>Journal entries stay in the trash without a time limit. Old voice memos stay there for 30 days.</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="147"/>
        <source>À propos</source>
        <translation>About</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="151"/>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="152"/>
        <source>Assistance</source>
        <translation>Support</translation>
    </message>
</context>
<context>
    <name>brivalen::MacMarkdownTableView</name>
    <message>
        <location filename="../../app/editor/MacMarkdownTableView.cpp" line="38"/>
        <source>Tableau</source>
        <translation>Table</translation>
    </message>
    <message>
        <location filename="../../app/editor/MacMarkdownTableView.cpp" line="64"/>
        <source>Cellule %1, %2</source>
        <translation>Cell %1, %2</translation>
    </message>
    <message>
        <location filename="../../app/editor/MacMarkdownTableView.cpp" line="93"/>
        <source>Ajouter une ligne</source>
        <translation>Add a row</translation>
    </message>
    <message>
        <location filename="../../app/editor/MacMarkdownTableView.cpp" line="95"/>
        <source>Ajouter une colonne</source>
        <translation>Add a column</translation>
    </message>
    <message>
        <location filename="../../app/editor/MacMarkdownTableView.cpp" line="98"/>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location filename="../../app/editor/MacMarkdownTableView.cpp" line="102"/>
        <source>Supprimer la ligne</source>
        <translation>Delete the row</translation>
    </message>
    <message>
        <location filename="../../app/editor/MacMarkdownTableView.cpp" line="104"/>
        <source>Supprimer la colonne</source>
        <translation>Delete the column</translation>
    </message>
</context>
<context>
    <name>brivalen::MacSettingsLayout</name>
    <message>
        <location filename="../../app/settings/SettingsView.cpp" line="121"/>
        <location filename="../../app/settings/SettingsView.cpp" line="187"/>
        <source>Réglages</source>
        <translation>Settings</translation>
    </message>
</context>
<context>
    <name>brivalen::MarkdownImportView</name>
    <message>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="46"/>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="118"/>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="126"/>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="130"/>
        <source>Importer des notes Markdown…</source>
        <translation>Import Markdown Notes…</translation>
    </message>
    <message>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="53"/>
        <source>Les dossiers Markdown, dont les exports AFFiNE, sont copiés dans Pages avec leurs liens et leurs fichiers locaux.</source>
        <translation>Markdown folders, including AFFiNE exports, are copied into Pages with their links and local files.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="56"/>
        <source>Choisir les fichiers ou un dossier…</source>
        <translation>Choose Files or a Folder…</translation>
    </message>
    <message>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="71"/>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="72"/>
        <source>Pièces jointes</source>
        <translation>Attachments</translation>
    </message>
    <message>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="73"/>
        <source>Des liens locaux ou des ancres n’ont pas pu être associés. Ils restent dans le texte.</source>
        <translation>Some local links or anchors could not be matched. They stay in the text.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="86"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="88"/>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="320"/>
        <source>Préparer l’import</source>
        <translation>Prepare Import</translation>
    </message>
    <message>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="119"/>
        <source>Importer des fichiers Markdown ou un dossier entier ?</source>
        <translation>Import Markdown files or a whole folder?</translation>
    </message>
    <message>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="121"/>
        <source>Des fichiers…</source>
        <translation>Files…</translation>
    </message>
    <message>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="122"/>
        <source>Un dossier…</source>
        <translation>A Folder…</translation>
    </message>
    <message>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="123"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="127"/>
        <source>Notes Markdown (*.md *.markdown *.MD)</source>
        <translation>Markdown notes (*.md *.markdown *.MD)</translation>
    </message>
    <message>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="168"/>
        <source>Importez au maximum 1 000 notes à la fois.</source>
        <translation>Import at most 1,000 notes at a time.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="204"/>
        <source>Impossible de préparer cet import Markdown.</source>
        <translation>This Markdown import could not be prepared.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="249"/>
        <source>Erreur inattendue.</source>
        <translation>Unexpected error.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="267"/>
        <source>L’import n’a pas pu être terminé. Les notes déjà importées sont conservées.</source>
        <translation>The import could not be completed. The notes already imported are kept.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="320"/>
        <source>Importer</source>
        <translation>Import</translation>
    </message>
</context>
<context>
    <name>brivalen::MemoDetailView</name>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="160"/>
        <source>Repères</source>
        <translation>Bookmarks</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="163"/>
        <location filename="../../app/library/MemoDetailView.cpp" line="166"/>
        <location filename="../../app/library/MemoDetailView.cpp" line="167"/>
        <source>Titre</source>
        <translation>Title</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="177"/>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="179"/>
        <source>Ajouter un tag</source>
        <translation>Add a tag</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="182"/>
        <source>Cliquez sur un tag pour le retirer. Les tags déjà employés dans le coffre sont proposés.</source>
        <translation>Click a tag to remove it. Tags already used in the vault are suggested.</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="194"/>
        <source>Lieu</source>
        <translation>Place</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="196"/>
        <source>Versions conservées</source>
        <translation>Kept versions</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="198"/>
        <source>Notes qui citent cette page</source>
        <translation>Notes citing this page</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="201"/>
        <source>Fichier</source>
        <translation>File</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="210"/>
        <source>Enregistré le</source>
        <translation>Recorded on</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="213"/>
        <source>Durée</source>
        <translation>Duration</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="214"/>
        <source>Qualité</source>
        <translation>Quality</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="215"/>
        <source>Sauvegarde</source>
        <translation>Backup</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="219"/>
        <source>Taille</source>
        <translation>Size</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="220"/>
        <source>Identifiant</source>
        <translation>Identifier</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="235"/>
        <source>Mettre à la corbeille</source>
        <translation>Move to Trash</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="243"/>
        <source>Récupérable pendant 30 jours, puis supprimé définitivement.</source>
        <translation>Recoverable for 30 days, then deleted for good.</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="263"/>
        <source>Position de lecture</source>
        <translation>Playback position</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="290"/>
        <source>Reculer de 15 secondes</source>
        <translation>Back 15 seconds</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="292"/>
        <location filename="../../app/library/MemoDetailView.cpp" line="569"/>
        <source>Lecture</source>
        <translation>Play</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="294"/>
        <source>Avancer de 15 secondes</source>
        <translation>Forward 15 seconds</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="317"/>
        <source>Vitesse</source>
        <translation>Speed</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="322"/>
        <source>0,75×</source>
        <translation>0.75×</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="322"/>
        <source>1×</source>
        <translation>1×</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="322"/>
        <source>1,5×</source>
        <translation>1.5×</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="322"/>
        <source>2×</source>
        <translation>2×</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="323"/>
        <source>0,75 fois</source>
        <translation>0.75 times</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="323"/>
        <source>vitesse normale</source>
        <translation>normal speed</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="323"/>
        <source>1,5 fois</source>
        <translation>1.5 times</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="323"/>
        <source>2 fois</source>
        <translation>2 times</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="347"/>
        <location filename="../../app/library/MemoDetailView.cpp" line="350"/>
        <location filename="../../app/library/MemoDetailView.cpp" line="351"/>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="363"/>
        <source>La transcription se fait sur l&apos;appareil : rien n&apos;est envoyé. Le texte reconnu rejoint la note, où il reste modifiable et synchronisé comme elle.</source>
        <translation>Transcription happens on the device: nothing is sent. The recognised text joins the note, where it stays editable and synced like it.</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="380"/>
        <source>Repère %1, à %2</source>
        <translation>Bookmark %1, at %2</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="381"/>
        <source>Reprend la lecture à cet instant</source>
        <translation>Resumes playback at this moment</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="411"/>
        <source>Coordonnées</source>
        <translation>Coordinates</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="413"/>
        <source>± %1 m</source>
        <translation>± %1 m</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="415"/>
        <source>à %1 mètres près</source>
        <translation>to within %1 metres</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="416"/>
        <source>Précision</source>
        <translation>Accuracy</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="420"/>
        <source>Ouvrir dans Plans</source>
        <translation>Open in Maps</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="429"/>
        <source>Retenu à l&apos;enregistrement, parce que l&apos;enregistrement de la position était activé.</source>
        <translation>Kept when recording, because recording the position was turned on.</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="477"/>
        <source>Version illisible, conservée telle quelle.</source>
        <translation>Unreadable version, kept as it is.</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="485"/>
        <source>Deux appareils ont modifié ce souvenir sans que leurs changements puissent être réunis. La version gardée est celle affichée plus haut ; celles-ci ont été conservées à côté, sans rien écraser. Recopiez ce qui vous importe.</source>
        <translation>Two devices edited this memory without their changes being able to be merged. The version kept is the one shown above; these were kept beside it, overwriting nothing. Copy over what matters to you.</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="499"/>
        <source>Sans titre</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="525"/>
        <source>Archive · PCM 24 bits</source>
        <translation>Archive · 24-bit PCM</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="527"/>
        <source>Voix · AAC</source>
        <translation>Voice · AAC</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="529"/>
        <source>Voix · AAC %1 kb/s</source>
        <translation>Voice · AAC %1 kb/s</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="531"/>
        <source> · stéréo</source>
        <translation> · stereo</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="558"/>
        <source>%1 sur %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="569"/>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="666"/>
        <source>Version conservée</source>
        <translation>Kept version</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="668"/>
        <source>Conservée depuis l&apos;appareil %1</source>
        <translation>Kept from the device %1</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="673"/>
        <source>Conservée le %1 depuis l&apos;appareil %2</source>
        <translation>Kept on %1 from the device %2</translation>
    </message>
</context>
<context>
    <name>brivalen::MemoTranscriptionPanel</name>
    <message>
        <location filename="../../app/audio/MemoTranscriptionPanel.cpp" line="85"/>
        <source>Langue de l’enregistrement</source>
        <translation>Recording language</translation>
    </message>
    <message>
        <location filename="../../app/audio/MemoTranscriptionPanel.cpp" line="104"/>
        <source>Transcrire l&apos;enregistrement</source>
        <translation>Transcribe the recording</translation>
    </message>
    <message>
        <location filename="../../app/audio/MemoTranscriptionPanel.cpp" line="120"/>
        <source>Transcription en cours…</source>
        <translation>Transcribing…</translation>
    </message>
    <message>
        <location filename="../../app/audio/MemoTranscriptionPanel.cpp" line="121"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/audio/MemoTranscriptionPanel.cpp" line="134"/>
        <location filename="../../app/audio/MemoTranscriptionPanel.cpp" line="139"/>
        <source>Transcription</source>
        <translation>Transcript</translation>
    </message>
    <message>
        <location filename="../../app/audio/MemoTranscriptionPanel.cpp" line="152"/>
        <source>Ajouter à la note</source>
        <translation>Add to the note</translation>
    </message>
    <message>
        <location filename="../../app/audio/MemoTranscriptionPanel.cpp" line="154"/>
        <source>Remplacer la note</source>
        <translation>Replace the note</translation>
    </message>
    <message>
        <location filename="../../app/audio/MemoTranscriptionPanel.cpp" line="156"/>
        <source>Ignorer</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <location filename="../../app/audio/MemoTranscriptionPanel.cpp" line="211"/>
        <source>La transcription a échoué. L&apos;enregistrement est intact ; réessayez.</source>
        <translation>The transcription failed. The recording is intact; try again.</translation>
    </message>
</context>
<context>
    <name>brivalen::OnboardingView</name>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="148"/>
        <source>Passer</source>
        <translation>Skip</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="149"/>
        <source>%1 / 3</source>
        <translation>%1 / 3</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="150"/>
        <source>Retour</source>
        <translation>Back</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="152"/>
        <source>Continuer</source>
        <translation>Continue</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="152"/>
        <source>Commencer</source>
        <translation>Start</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="178"/>
        <source>Vos souvenirs, chez vous</source>
        <translation>Your memories, at home</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="181"/>
        <source>Une entrée pour chaque date, y compris à venir. Des pages libres pour vos projets et vos idées.</source>
        <translation>An entry for each date, including upcoming ones. Free pages for your projects and ideas.</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="184"/>
        <source>Écrivez en Markdown ou en mode visuel, avec photos, audio et dessins dans la même note.</source>
        <translation>Write in Markdown or visually, with photos, audio and drawings in the same note.</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="186"/>
        <source>Ni compte, ni publicité, ni mesure d&apos;audience.</source>
        <translation>No account, no ads, no analytics.</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="189"/>
        <source>Une sauvegarde chez vous</source>
        <translation>A backup at home</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="191"/>
        <source>Si vous avez un Nextcloud, Brivalen y dépose une copie vérifiée de chaque souvenir.</source>
        <translation>If you have a Nextcloud, Brivalen puts a verified copy of every memory there.</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="194"/>
        <source>Conseil : un compte dédié au coffre. Un mot de passe d&apos;application ouvre tout le compte, pas seulement le dossier du coffre.</source>
        <translation>Tip: an account just for the vault. An app password opens the whole account, not only the vault&apos;s folder.</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="196"/>
        <source>Maintenant ou plus tard, depuis les réglages.</source>
        <translation>Now or later, from the settings.</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="199"/>
        <source>En clair, et à vous</source>
        <translation>Plain, and yours</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="201"/>
        <source>Vos souvenirs sont en clair : lisibles depuis votre Nextcloud, et par son administrateur.</source>
        <translation>Your memories are plain: readable from your Nextcloud, and by its administrator.</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="204"/>
        <source>L&apos;empreinte digitale ou le mot de passe de session peut verrouiller l&apos;application, sans rien changer aux fichiers.</source>
        <translation>Your fingerprint or session password can lock the application, without changing the files.</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="207"/>
        <source>Autoriser le micro dès maintenant fait gagner une étape au premier enregistrement.</source>
        <translation>Allowing the microphone now saves a step at the first recording.</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="237"/>
        <source>Micro autorisé</source>
        <translation>Microphone allowed</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="241"/>
        <source>Autoriser le micro</source>
        <translation>Allow the microphone</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="251"/>
        <source>Autorisez le microphone pour Brivalen dans les paramètres du système.</source>
        <translation>Allow the microphone for Brivalen in the system settings.</translation>
    </message>
</context>
<context>
    <name>brivalen::OwnerPasswordDialog</name>
    <message>
        <location filename="../../app/lock/OwnerPasswordDialog.cpp" line="25"/>
        <source>Authentification</source>
        <translation>Authentication</translation>
    </message>
    <message>
        <location filename="../../app/lock/OwnerPasswordDialog.cpp" line="31"/>
        <source>Mot de passe de %1 :</source>
        <translation>Password of %1:</translation>
    </message>
    <message>
        <location filename="../../app/lock/OwnerPasswordDialog.cpp" line="38"/>
        <source>Valider</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <location filename="../../app/lock/OwnerPasswordDialog.cpp" line="39"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/lock/OwnerPasswordDialog.cpp" line="84"/>
        <source>Le mot de passe n&apos;a pas pu être vérifié sur ce système.</source>
        <translation>The password could not be checked on this system.</translation>
    </message>
    <message>
        <location filename="../../app/lock/OwnerPasswordDialog.cpp" line="91"/>
        <source>Mot de passe incorrect, trop de tentatives.</source>
        <translation>Wrong password, too many attempts.</translation>
    </message>
    <message>
        <location filename="../../app/lock/OwnerPasswordDialog.cpp" line="95"/>
        <source>Mot de passe incorrect. Réessayez.</source>
        <translation>Wrong password. Try again.</translation>
    </message>
</context>
<context>
    <name>brivalen::PrivacySettingsPage</name>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="246"/>
        <source>Position</source>
        <translation>Location</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="246"/>
        <source>Désactivé par défaut. Activé, chaque nouvel enregistrement retient où il a été fait — jamais les anciens.</source>
        <translation>Off by default. When on, each new recording keeps where it was made — never the old ones.</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="249"/>
        <source>Enregistrer la position</source>
        <translation>Record the location</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="251"/>
        <source>Autorisez la localisation pour Brivalen dans les paramètres du système, ou désactivez cette option.</source>
        <translation>Allow location for Brivalen in the system settings, or turn this option off.</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="255"/>
        <source>Verrouillage</source>
        <translation>Lock</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="256"/>
        <source>Verrouiller l&apos;application</source>
        <translation>Lock the application</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="259"/>
        <source>Aussitôt</source>
        <translation>Immediately</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="260"/>
        <source>Après 1 minute</source>
        <translation>After 1 minute</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="261"/>
        <source>Après 5 minutes</source>
        <translation>After 5 minutes</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="262"/>
        <source>Après 15 minutes</source>
        <translation>After 15 minutes</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="263"/>
        <source>Redemander</source>
        <translation>Ask again</translation>
    </message>
</context>
<context>
    <name>brivalen::RecordSheet</name>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="362"/>
        <source>Enregistrement en cours</source>
        <translation>Recording</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="405"/>
        <source>Repère posé</source>
        <translation>Marker placed</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="423"/>
        <source>Enregistrement arrêté : l&apos;espace disque manque. Ce qui a été capté est conservé.</source>
        <translation>Recording stopped: the disk is running out of space. What was captured is kept.</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="473"/>
        <source>Nouveau souvenir</source>
        <translation>New Memory</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="474"/>
        <location filename="../../app/audio/RecordSheet.cpp" line="506"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="474"/>
        <location filename="../../app/audio/RecordSheet.cpp" line="506"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="475"/>
        <source>Qualité Archive · environ 518 Mo par heure</source>
        <translation>Archive quality · about 518 MB per hour</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="476"/>
        <source>Arrêter et enregistrer</source>
        <translation>Stop and save</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="478"/>
        <source>Poser un repère</source>
        <translation>Place a marker</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="480"/>
        <source>Durée enregistrée</source>
        <translation>Recorded time</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="523"/>
        <source>Enregistrement arrêté</source>
        <translation>Recording stopped</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="524"/>
        <source>Enregistrement impossible</source>
        <translation>Cannot record</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="541"/>
        <source>En pause</source>
        <translation>Paused</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="541"/>
        <source>Enregistrement</source>
        <translation>Recording</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/audio/RecordSheet.cpp" line="545"/>
        <source>%n repères</source>
        <translation>
            <numerusform>%n marker</numerusform>
            <numerusform>%n markers</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="550"/>
        <source>Reprendre</source>
        <translation>Resume</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="550"/>
        <source>Mettre en pause</source>
        <translation>Pause</translation>
    </message>
</context>
<context>
    <name>brivalen::SettingsWindow</name>
    <message>
        <location filename="../../app/shell/MainWindow.cpp" line="76"/>
        <location filename="../../app/shell/MainWindow.cpp" line="82"/>
        <source>Réglages</source>
        <translation>Settings</translation>
    </message>
</context>
<context>
    <name>brivalen::SyncController</name>
    <message>
        <location filename="../../app/sync/SyncController.cpp" line="605"/>
        <source>Un enregistrement est en cours : terminez-le avant de remplacer le coffre de cet appareil.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncController.cpp" line="713"/>
        <source>L&apos;appairage n&apos;a pas pu être relu : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncController.cpp" line="734"/>
        <source>Réglage non enregistré : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncController.cpp" line="798"/>
        <source>La déconnexion n&apos;a pas abouti : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncController.cpp" line="822"/>
        <source>L&apos;historique n&apos;a pas pu être effacé : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerServer.cpp" line="36"/>
        <source>Nextcloud %1 ; la version %2 ou ultérieure est nécessaire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerServer.cpp" line="158"/>
        <source>L&apos;épinglage demande une connexion au serveur. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerServer.cpp" line="163"/>
        <source>La clé du serveur n&apos;a pas pu être relevée.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="35"/>
        <source>Une erreur inattendue est survenue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="44"/>
        <source>Le serveur a répondu %1. Nouvel essai à la prochaine synchronisation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="47"/>
        <source>Serveur non pris en charge : %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="49"/>
        <source>L&apos;espace de votre Nextcloud est plein. Les souvenirs restent en sécurité sur cet appareil.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="52"/>
        <source>Le dossier du coffre a changé. Relancez la synchronisation pour vérifier son état.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="55"/>
        <source>La fusion est bloquée par des données illisibles, des souvenirs en commun ou des suppressions qui se recoupent. Choisissez une autre option.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="62"/>
        <source>Le certificat de %1 n&apos;est pas reconnu. Examinez-le avant de l&apos;accepter : c&apos;est aussi ce que produirait une interception.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="66"/>
        <source>La clé présentée par %1 n&apos;est pas celle qui est épinglée : connexion refusée. Si le serveur a changé de clé, retirez l&apos;épinglage.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="83"/>
        <source>Plafond mensuel de données mobiles atteint : la synchronisation attend le Wi-Fi.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="85"/>
        <source>En attente du Wi-Fi : les données mobiles sont désactivées pour la synchronisation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="89"/>
        <source>Pas de connexion. La synchronisation reprendra plus tard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="93"/>
        <source>Le serveur ne répond pas. La synchronisation reprendra plus tard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="103"/>
        <source>Un fichier avait disparu du serveur. Il est renvoyé depuis cet appareil.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="105"/>
        <source>L&apos;audio d&apos;un souvenir diffère entre cet appareil et le serveur. Rien n&apos;a été écrasé.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="108"/>
        <source>Un souvenir n&apos;a plus d&apos;audio, ni sur cet appareil ni sur le serveur.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="110"/>
        <source>Un souvenir n&apos;a pas pu être relu sur cet appareil, verrouillé peut-être. Il partira à la prochaine synchronisation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="113"/>
        <source>Deux versions d&apos;un souvenir n&apos;ont pas pu être réunies. L&apos;une a été gardée, l&apos;autre conservée à côté : rien n&apos;a été écrasé.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="116"/>
        <source>Un fichier abîmé a été écarté : son empreinte ne correspond pas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="119"/>
        <source>Une requête au serveur a échoué (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="120"/>
        <source>Une requête au serveur a échoué.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="122"/>
        <source>La synchronisation n&apos;est pas allée au bout. Elle reprendra à la prochaine occasion.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="125"/>
        <source>Le dossier distant porte un coffre différent de celui de cet appareil. Rien n&apos;a été fusionné ni écrasé : choisissez un autre dossier, ou appairez cet appareil au coffre qui s&apos;y trouve déjà.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="134"/>
        <source>Un autre coffre occupe ce dossier</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brivalen::TagChip</name>
    <message>
        <location filename="../../app/kit/TagChip.cpp" line="27"/>
        <source>Sélectionné</source>
        <translation>Selected</translation>
    </message>
</context>
<context>
    <name>brivalen::TagEditor</name>
    <message>
        <location filename="../../app/kit/TagEditor.cpp" line="183"/>
        <source>Retire ce tag</source>
        <translation>Removes this tag</translation>
    </message>
    <message>
        <location filename="../../app/kit/TagEditor.cpp" line="199"/>
        <source>Ajoute ce tag</source>
        <translation>Adds this tag</translation>
    </message>
</context>
<context>
    <name>brivalen::TrashModel</name>
    <message>
        <location filename="../../app/services/TrashModel.cpp" line="39"/>
        <source>La corbeille n&apos;a pas pu être lue : %1</source>
        <translation>The Trash could not be read: %1</translation>
    </message>
    <message>
        <location filename="../../app/services/TrashModel.cpp" line="49"/>
        <source>Restauration impossible : %1</source>
        <translation>Cannot restore: %1</translation>
    </message>
</context>
<context>
    <name>brivalen::TrashView</name>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="44"/>
        <source>Corbeille</source>
        <translation>Trash</translation>
    </message>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="66"/>
        <source>Vider la corbeille</source>
        <translation>Empty the Trash</translation>
    </message>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="75"/>
        <source>La suppression sera propagée au coffre Nextcloud lors de la synchronisation.</source>
        <translation>The deletion will reach the Nextcloud vault at the next sync.</translation>
    </message>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="93"/>
        <source>Restaurer</source>
        <translation>Restore</translation>
    </message>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="104"/>
        <source>Corbeille vide</source>
        <translation>Trash empty</translation>
    </message>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="108"/>
        <source>Les entrées du journal restent récupérables dans cette corbeille. Les souvenirs vocaux sont conservés 30 jours.</source>
        <translation>Journal entries stay recoverable in this Trash. Voice memories are kept for 30 days.</translation>
    </message>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="126"/>
        <source>Suppression en cours…</source>
        <translation>Deleting…</translation>
    </message>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="131"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="199"/>
        <source>Le journal n&apos;a pas pu être lu. Les fichiers sont conservés.</source>
        <translation>The journal could not be read. The files are kept.</translation>
    </message>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="227"/>
        <source>Souvenir du %1</source>
        <translation>Memory of %1</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/journal/TrashView.cpp" line="246"/>
        <source>Supprimé définitivement dans %n jour(s)</source>
        <translation>
            <numerusform>Deleted for good in %n day</numerusform>
            <numerusform>Deleted for good in %n days</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="247"/>
        <source>Sera supprimé au prochain lancement</source>
        <translation>Will be deleted at the next launch</translation>
    </message>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="268"/>
        <location filename="../../app/journal/TrashView.cpp" line="269"/>
        <source>Vider la corbeille ?</source>
        <translation>Empty the Trash?</translation>
    </message>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="271"/>
        <source>Les entrées, leurs versions et les fichiers audio seront supprimés définitivement. Nextcloud peut conserver ses propres copies.</source>
        <translation>The entries, their versions and the audio files will be deleted for good. Nextcloud may keep its own copies.</translation>
    </message>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="274"/>
        <source>Vider maintenant</source>
        <translation>Empty now</translation>
    </message>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="276"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="290"/>
        <source>Certains éléments n’ont pas pu être supprimés. Réessayez.</source>
        <translation>Some items could not be deleted. Try again.</translation>
    </message>
</context>
<context>
    <name>brivalen::VaultSetupAlert</name>
    <message>
        <location filename="../../app/shell/VaultSetupAlert.cpp" line="17"/>
        <source>Brivalen ne peut pas ouvrir votre coffre.</source>
        <translation>Brivalen cannot open your vault.</translation>
    </message>
    <message>
        <location filename="../../app/shell/VaultSetupAlert.cpp" line="19"/>
        <source>%1

Vérifiez que le dossier « %2 » existe, qu&apos;il vous appartient et que vous pouvez y écrire, puis réessayez.</source>
        <translation>%1

Check that the folder “%2” exists, that it belongs to you and that you can write in it, then try again.</translation>
    </message>
    <message>
        <location filename="../../app/shell/VaultSetupAlert.cpp" line="22"/>
        <source>Réessayer</source>
        <translation>Try again</translation>
    </message>
    <message>
        <location filename="../../app/shell/VaultSetupAlert.cpp" line="24"/>
        <source>Afficher le dossier</source>
        <translation>Show the folder</translation>
    </message>
    <message>
        <location filename="../../app/shell/VaultSetupAlert.cpp" line="26"/>
        <source>Quitter</source>
        <translation>Quit</translation>
    </message>
    <message>
        <location filename="../../app/shell/VaultSetupAlert.cpp" line="43"/>
        <source>%1

Le dossier « %2 » est affiché dans le gestionnaire de fichiers.</source>
        <translation>%1

The folder “%2” is shown in the file manager.</translation>
    </message>
    <message>
        <location filename="../../app/shell/VaultSetupAlert.cpp" line="45"/>
        <source>%1

%2</source>
        <translation>%1

%2</translation>
    </message>
</context>
<context>
    <name>brivalen::WarningRow</name>
    <message>
        <location filename="../../app/kit/WarningRow.cpp" line="74"/>
        <source>Attention. </source>
        <translation>Warning. </translation>
    </message>
    <message>
        <location filename="../../app/kit/WarningRow.cpp" line="78"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>brivalen::WritingSettingsPage</name>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="94"/>
        <source>Écriture</source>
        <translation>Writing</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="95"/>
        <source>Le rappel est une notification locale : rien n&apos;est inscrit à un service distant, et son texte ne dit jamais ce que vous avez écrit. La question du jour s&apos;affiche sur l&apos;accueil tant que la journée n&apos;a rien reçu.</source>
        <translation>The reminder is a local notification: nothing is registered with a remote service, and its text never tells what you wrote. The daily question shows on the home as long as the day has received nothing.</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="98"/>
        <source>Rappel quotidien</source>
        <translation>Daily reminder</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="105"/>
        <source>Heure du rappel</source>
        <translation>Reminder time</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="106"/>
        <source>Autorisez les notifications pour Brivalen dans les paramètres du système.</source>
        <translation>Allow notifications for Brivalen in the system settings.</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="109"/>
        <source>Question du jour</source>
        <translation>Daily question</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="113"/>
        <source>Enregistrement</source>
        <translation>Recording</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="114"/>
        <source>La qualité Voix suffit pour la parole. Archive conserve le signal sans compression, pour un entretien ou une voix qu&apos;on ne pourra pas réenregistrer.</source>
        <translation>Voice quality is enough for speech. Archive keeps the signal uncompressed, for an interview or a voice that cannot be recorded again.</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="117"/>
        <source>Voix — environ 43 Mo par heure</source>
        <translation>Voice — about 43 MB per hour</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="118"/>
        <source>Archive — environ 518 Mo par heure</source>
        <translation>Archive — about 518 MB per hour</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="120"/>
        <source>Qualité d&apos;enregistrement</source>
        <translation>Recording quality</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <location filename="../../app/shell/main.cpp" line="39"/>
        <source>Brivalen ne trouve aucun dossier de données pour y garder le coffre. Vérifiez que votre dossier personnel est accessible.</source>
        <translation>Brivalen cannot find a data folder to keep the vault in. Check that your home folder is accessible.</translation>
    </message>
</context>
</TS>
