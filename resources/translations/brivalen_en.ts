<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>AudioImporter</name>
    <message>
        <location filename="../../core/audio/AudioImporter.cpp" line="21"/>
        <source>Ce fichier ne contient aucun son lisible.</source>
        <translation>This file contains no readable sound.</translation>
    </message>
</context>
<context>
    <name>AudioProfile</name>
    <message>
        <location filename="../../core/vault/AudioProfile.cpp" line="33"/>
        <source>Qualité audio inconnue : %1</source>
        <translation>Unknown audio quality: %1</translation>
    </message>
</context>
<context>
    <name>AudioSessionController</name>
    <message>
        <location filename="../../app/audio/AudioSessionController.cpp" line="9"/>
        <source>Brivalen n&apos;a pas accès au micro. Autorisez-le dans Réglages › Brivalen.</source>
        <translation>Brivalen has no access to the microphone. Allow it in Settings › Brivalen.</translation>
    </message>
</context>
<context>
    <name>AudioTranscoder</name>
    <message>
        <location filename="../../core/audio/AudioTranscoder.cpp" line="31"/>
        <source>Lecture de l&apos;audio impossible : %1</source>
        <translation>Cannot read the audio: %1</translation>
    </message>
    <message>
        <location filename="../../core/audio/AudioTranscoder.cpp" line="34"/>
        <source>Écriture du mémo impossible : %1</source>
        <translation>Cannot write the memo: %1</translation>
    </message>
    <message>
        <location filename="../../core/audio/AudioTranscoder.cpp" line="37"/>
        <source>Le fichier ne contient aucune piste audio lisible.</source>
        <translation>The file contains no readable audio track.</translation>
    </message>
    <message>
        <location filename="../../core/audio/AudioTranscoder.cpp" line="45"/>
        <source>sortie audio refusée</source>
        <translation>audio output refused</translation>
    </message>
    <message>
        <location filename="../../core/audio/AudioTranscoder.cpp" line="49"/>
        <source>entrée audio refusée</source>
        <translation>audio input refused</translation>
    </message>
    <message>
        <location filename="../../core/audio/AudioTranscoder.cpp" line="53"/>
        <source>démarrage impossible</source>
        <translation>cannot start</translation>
    </message>
    <message>
        <location filename="../../core/audio/AudioTranscoder.cpp" line="57"/>
        <source>ajout d&apos;échantillons refusé</source>
        <translation>adding samples refused</translation>
    </message>
    <message>
        <location filename="../../core/audio/AudioTranscoder.cpp" line="61"/>
        <source>état d&apos;échec</source>
        <translation>failed state</translation>
    </message>
</context>
<context>
    <name>BrivalenApp</name>
    <message>
        <location filename="../../app/shell/BrivalenApp.cpp" line="686"/>
        <source>Modifier</source>
        <translation>Edit</translation>
    </message>
</context>
<context>
    <name>CalendarController</name>
    <message>
        <location filename="../../app/calendar/CalendarController.cpp" line="1880"/>
        <source>Le certificat de %1 n&apos;est pas reconnu par cet ordinateur, et Brivalen ne s&apos;y connecte pas : c&apos;est aussi ce que produirait une interception. Si ce serveur est le vôtre, ajoutez son autorité aux certificats du système, puis actualisez.</source>
        <translation>The certificate of %1 is not recognised by this computer, and Brivalen does not connect to it: an interception would produce the same. If this server is yours, add its authority to the system&apos;s certificates, then refresh.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarController.cpp" line="870"/>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarController.cpp" line="90"/>
        <source>Le serveur a refusé cette modification (statut %1) : un objet porte déjà cet identifiant.</source>
        <translation>The server refused this change (status %1): an item already has this identifier.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarController.cpp" line="95"/>
        <source>Le serveur a refusé cette modification (statut %1) : vos droits sur ce calendrier ne la permettent pas.</source>
        <translation>The server refused this change (status %1): your rights on this calendar do not allow it.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarController.cpp" line="1501"/>
        <source>Le serveur a répondu par le statut %1 (%2).</source>
        <translation>The server answered with status %1 (%2).</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarController.cpp" line="282"/>
        <source>Brivalen ne modifie pas un objet récurrent ni un objet qui porte des participants.</source>
        <translation>Brivalen does not change a recurring item or an item with participants.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarController.cpp" line="288"/>
        <source>Ce calendrier est en lecture seule.</source>
        <translation>This calendar is read-only.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarController.cpp" line="290"/>
        <source>Aucun calendrier n&apos;est désigné pour les nouveaux objets.</source>
        <translation>No calendar is chosen for new items.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarController.cpp" line="293"/>
        <source>Le compte de ce calendrier n&apos;est plus configuré.</source>
        <translation>This calendar&apos;s account is no longer set up.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarController.cpp" line="297"/>
        <source>Cet objet n&apos;est plus dans le cache local. Relisez le calendrier.</source>
        <translation>This item is no longer in the local cache. Reload the calendar.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarController.cpp" line="300"/>
        <source>Les modifications en attente n&apos;ont pas pu être relues : Brivalen n&apos;en accepte pas de nouvelle.</source>
        <translation>The pending changes could not be read back: Brivalen accepts no new one.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarController.cpp" line="1494"/>
        <source>L&apos;adresse du serveur n&apos;est pas une adresse HTTPS valide.</source>
        <translation>The server address is not a valid HTTPS address.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarController.cpp" line="1497"/>
        <source>Mot de passe refusé. Créez un mot de passe d&apos;application et saisissez-le à nouveau.</source>
        <translation>Password refused. Create an app password and enter it again.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarController.cpp" line="1506"/>
        <source>L&apos;espace de stockage du serveur est plein.</source>
        <translation>The server&apos;s storage is full.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarController.cpp" line="1509"/>
        <source>Le serveur a envoyé une réponse illisible.</source>
        <translation>The server sent an unreadable reply.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarController.cpp" line="1512"/>
        <source>Ce serveur ne prend pas en charge ce qu&apos;il faut aux calendriers.</source>
        <translation>This server does not support what calendars need.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarController.cpp" line="1518"/>
        <source>L&apos;opération a été interrompue.</source>
        <translation>The operation was interrupted.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarController.cpp" line="1521"/>
        <location filename="../../app/calendar/CalendarController.cpp" line="1536"/>
        <source>La connexion au serveur a échoué.</source>
        <translation>The connection to the server failed.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarController.cpp" line="1526"/>
        <source>Le serveur n&apos;offre aucun calendrier.</source>
        <translation>The server offers no calendar.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarController.cpp" line="1527"/>
        <source>Ce serveur n&apos;a pas répondu comme un serveur CalDAV. Google Agenda n&apos;est pas pris en charge : il demande OAuth.</source>
        <translation>This server did not answer as a CalDAV server. Google Calendar is not supported: it requires OAuth.</translation>
    </message>
</context>
<context>
    <name>CalendarOccurrenceText</name>
    <message>
        <location filename="../../app/calendar/CalendarOccurrenceText.cpp" line="17"/>
        <source>Récurrent, non développé : seule la première occurrence est montrée.</source>
        <translation>Recurring, not expanded: only the first occurrence is shown.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOccurrenceText.cpp" line="21"/>
        <source>Fait partie d&apos;une série.</source>
        <translation>Part of a series.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOccurrenceText.cpp" line="23"/>
        <source>Porte des participants.</source>
        <translation>Has attendees.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOccurrenceText.cpp" line="50"/>
        <source>Sans titre</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOccurrenceText.cpp" line="58"/>
        <source>Sans échéance</source>
        <translation>No due date</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOccurrenceText.cpp" line="67"/>
        <source>Toute la journée</source>
        <translation>All day</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOccurrenceText.cpp" line="69"/>
        <source>Toute la journée, jusqu&apos;au %1</source>
        <translation>All day, until %1</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOccurrenceText.cpp" line="80"/>
        <source>%1 → %2</source>
        <translation>%1 → %2</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOccurrenceText.cpp" line="88"/>
        <location filename="../../app/calendar/CalendarOccurrenceText.cpp" line="96"/>
        <source>À faire</source>
        <translation>To do</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOccurrenceText.cpp" line="90"/>
        <source>En cours</source>
        <translation>In progress</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOccurrenceText.cpp" line="92"/>
        <source>Terminé</source>
        <translation>Done</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOccurrenceText.cpp" line="94"/>
        <source>Annulé</source>
        <translation>Cancelled</translation>
    </message>
</context>
<context>
    <name>CalendarTaskListModel</name>
    <message>
        <location filename="../../app/calendar/CalendarTaskListModel.cpp" line="145"/>
        <source>Sans échéance</source>
        <translation>No due date</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListModel.cpp" line="150"/>
        <source>Aujourd’hui</source>
        <translation>Today</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListModel.cpp" line="152"/>
        <source>Demain</source>
        <translation>Tomorrow</translation>
    </message>
</context>
<context>
    <name>CalendarTaskListView</name>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="46"/>
        <source>À faire</source>
        <translation>To do</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="48"/>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="81"/>
        <source>Aujourd’hui</source>
        <translation>Today</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="50"/>
        <source>Planifiés</source>
        <translation>Scheduled</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="52"/>
        <source>Terminés</source>
        <translation>Completed</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="79"/>
        <source>En retard</source>
        <translation>Overdue</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="83"/>
        <source>À venir</source>
        <translation>Upcoming</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="85"/>
        <source>Sans échéance</source>
        <translation>No due date</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="87"/>
        <source>Terminées</source>
        <translation>Completed</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="89"/>
        <source>Annulées</source>
        <translation>Cancelled</translation>
    </message>
</context>
<context>
    <name>CancellationError</name>
    <message>
        <location filename="../../core/foundation/CancellationError.h" line="20"/>
        <source>opération annulée</source>
        <translation>operation cancelled</translation>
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
    <name>DesktopSharing</name>
    <message>
        <location filename="../../platform/shell/DesktopSharing.cpp" line="73"/>
        <source>Le gestionnaire de fichiers n&apos;a pas pu afficher les fichiers.</source>
        <translation>The file manager could not show the files.</translation>
    </message>
    <message>
        <location filename="../../platform/shell/DesktopSharing.cpp" line="85"/>
        <source>Un fichier exporté n&apos;a pas pu être ouvert.</source>
        <translation>An exported file could not be opened.</translation>
    </message>
    <message>
        <location filename="../../platform/shell/DesktopSharing.cpp" line="97"/>
        <source>La messagerie n&apos;a pas pu préparer le message.</source>
        <translation>The mail application could not prepare the message.</translation>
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
    <name>FileSystemError</name>
    <message>
        <location filename="../../core/foundation/FileSystem.cpp" line="56"/>
        <source>Impossible d&apos;examiner « %1 »</source>
        <translation>Cannot examine “%1”</translation>
    </message>
    <message>
        <location filename="../../core/foundation/FileSystem.cpp" line="58"/>
        <source>Impossible de lire « %1 »</source>
        <translation>Cannot read “%1”</translation>
    </message>
    <message>
        <location filename="../../core/foundation/FileSystem.cpp" line="61"/>
        <source>Impossible d&apos;écrire « %1 »</source>
        <translation>Cannot write “%1”</translation>
    </message>
    <message>
        <location filename="../../core/foundation/FileSystem.cpp" line="63"/>
        <source>Impossible de créer le dossier « %1 »</source>
        <translation>Cannot create the folder “%1”</translation>
    </message>
    <message>
        <location filename="../../core/foundation/FileSystem.cpp" line="66"/>
        <source>Impossible de changer les droits de « %1 »</source>
        <translation>Cannot change the permissions of “%1”</translation>
    </message>
    <message>
        <location filename="../../core/foundation/FileSystem.cpp" line="70"/>
        <source>Impossible de déplacer « %1 »</source>
        <translation>Cannot move “%1”</translation>
    </message>
    <message>
        <location filename="../../core/foundation/FileSystem.cpp" line="73"/>
        <source>Impossible de supprimer « %1 »</source>
        <translation>Cannot delete “%1”</translation>
    </message>
    <message>
        <location filename="../../core/foundation/FileSystem.cpp" line="75"/>
        <source>Impossible de lister « %1 »</source>
        <translation>Cannot list “%1”</translation>
    </message>
    <message>
        <location filename="../../core/foundation/FileSystem.cpp" line="77"/>
        <source>Impossible de mesurer l&apos;espace libre de « %1 »</source>
        <translation>Cannot measure the free space of “%1”</translation>
    </message>
    <message>
        <location filename="../../core/foundation/FileSystem.cpp" line="80"/>
        <source>Impossible de copier « %1 »</source>
        <translation>Cannot copy “%1”</translation>
    </message>
</context>
<context>
    <name>FileSystemMemoStore</name>
    <message>
        <location filename="../../core/vault/FileSystemMemoStore.cpp" line="62"/>
        <source>Nom de fichier audio invalide : « %1 »</source>
        <translation>Invalid audio file name: “%1”</translation>
    </message>
</context>
<context>
    <name>HTTPTransportError</name>
    <message>
        <location filename="../../core/net/HTTPTransportError.cpp" line="12"/>
        <source>Pas de connexion.</source>
        <translation>No connection.</translation>
    </message>
    <message>
        <location filename="../../core/net/HTTPTransportError.cpp" line="15"/>
        <source>Serveur introuvable. Vérifiez l&apos;adresse.</source>
        <translation>Server not found. Check the address.</translation>
    </message>
    <message>
        <location filename="../../core/net/HTTPTransportError.cpp" line="19"/>
        <source>Le serveur ne répond pas.</source>
        <translation>The server does not answer.</translation>
    </message>
    <message>
        <location filename="../../core/net/HTTPTransportError.cpp" line="22"/>
        <source>Le serveur a cessé de répondre.</source>
        <translation>The server stopped answering.</translation>
    </message>
    <message>
        <location filename="../../core/net/HTTPTransportError.cpp" line="26"/>
        <source>La connexion chiffrée au serveur n&apos;a pas pu s&apos;établir.</source>
        <translation>The encrypted connection to the server could not be set up.</translation>
    </message>
    <message>
        <location filename="../../core/net/HTTPTransportError.cpp" line="29"/>
        <source>En attente du Wi-Fi.</source>
        <translation>Waiting for Wi-Fi.</translation>
    </message>
    <message>
        <location filename="../../core/net/HTTPTransportError.cpp" line="33"/>
        <source>Un fichier de cet ordinateur n&apos;a pas pu être lu ou écrit.</source>
        <translation>A file on this computer could not be read or written.</translation>
    </message>
    <message>
        <location filename="../../core/net/HTTPTransportError.cpp" line="36"/>
        <source>La connexion au serveur a échoué.</source>
        <translation>The connection to the server failed.</translation>
    </message>
</context>
<context>
    <name>JSONDecodingError</name>
    <message>
        <location filename="../../core/foundation/VaultJSONReader.cpp" line="47"/>
        <source>Le nombre %1 n&apos;est pas un entier valable.</source>
        <translation>The number %1 is not a valid integer.</translation>
    </message>
    <message>
        <location filename="../../core/foundation/VaultJSONReader.cpp" line="81"/>
        <source>Date illisible : %1</source>
        <translation>Unreadable date: %1</translation>
    </message>
    <message>
        <location filename="../../core/foundation/VaultJSONReader.cpp" line="129"/>
        <source>le contenu n&apos;est pas du JSON valable</source>
        <translation>the content is not valid JSON</translation>
    </message>
    <message>
        <location filename="../../core/foundation/VaultJSONReader.cpp" line="132"/>
        <source>la clé « %1 » est absente</source>
        <translation>the key “%1” is missing</translation>
    </message>
    <message>
        <location filename="../../core/foundation/VaultJSONReader.cpp" line="135"/>
        <source>la clé « %1 » n&apos;a pas de valeur</source>
        <translation>the key “%1” has no value</translation>
    </message>
    <message>
        <location filename="../../core/foundation/VaultJSONReader.cpp" line="138"/>
        <source>la valeur de « %1 » n&apos;a pas le type attendu</source>
        <translation>the value of “%1” does not have the expected type</translation>
    </message>
</context>
<context>
    <name>JSONEncodingError</name>
    <message>
        <location filename="../../core/foundation/VaultJSONWriter.cpp" line="97"/>
        <source>une valeur ne peut pas être écrite en JSON (%1)</source>
        <translation>a value cannot be written as JSON (%1)</translation>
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
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="82"/>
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
        <location filename="../../app/journal/JournalBrowsing.cpp" line="60"/>
        <source>Sauvegardé sur Nextcloud</source>
        <translation>Backed up on Nextcloud</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalBrowsing.cpp" line="64"/>
        <source>En attente de sauvegarde</source>
        <translation>Waiting for backup</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalBrowsing.cpp" line="67"/>
        <source>À vérifier</source>
        <translation>To check</translation>
    </message>
</context>
<context>
    <name>JournalBoardCardEditor</name>
    <message>
        <location filename="../../app/workspace/JournalBoardCardEditor.cpp" line="26"/>
        <source>Jaune</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalBoardCardEditor.cpp" line="28"/>
        <source>Rose</source>
        <translation>Pink</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalBoardCardEditor.cpp" line="30"/>
        <source>Bleu</source>
        <translation>Blue</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalBoardCardEditor.cpp" line="32"/>
        <source>Vert</source>
        <translation>Green</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalBoardCardEditor.cpp" line="34"/>
        <source>Violet</source>
        <translation>Purple</translation>
    </message>
</context>
<context>
    <name>JournalBoardCardView</name>
    <message>
        <location filename="../../app/workspace/JournalBoardCardView.cpp" line="66"/>
        <source>Post-it</source>
        <translation>Sticky note</translation>
    </message>
</context>
<context>
    <name>JournalBrowsing</name>
    <message>
        <location filename="../../app/journal/JournalBrowsing.cpp" line="47"/>
        <source>%1 à %2</source>
        <translation>%1 to %2</translation>
    </message>
</context>
<context>
    <name>JournalComposeMedia</name>
    <message>
        <location filename="../../app/compose/JournalComposeMedia.cpp" line="32"/>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeMedia.cpp" line="70"/>
        <location filename="../../app/compose/JournalComposeMedia.cpp" line="72"/>
        <source>Remplacer l’audio de cette entrée ?</source>
        <translation>Replace this entry&apos;s audio?</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeMedia.cpp" line="77"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeMedia.cpp" line="80"/>
        <source>Remplacer l’audio</source>
        <translation>Replace the audio</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeMedia.cpp" line="298"/>
        <source>Ajouter des photos</source>
        <translation>Add photos</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeMedia.cpp" line="305"/>
        <source>Ajouter des fichiers…</source>
        <translation>Add files…</translation>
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
        <location filename="../../app/journal/JournalConflictView.cpp" line="295"/>
        <source>Texte</source>
        <translation>Text</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalConflictView.cpp" line="297"/>
        <source>Photos</source>
        <translation>Photos</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalConflictView.cpp" line="299"/>
        <source>Pièces jointes</source>
        <translation>Attachments</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalConflictView.cpp" line="301"/>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalConflictView.cpp" line="303"/>
        <source>Note manuscrite</source>
        <translation>Handwritten note</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalConflictView.cpp" line="305"/>
        <source>Lieux</source>
        <translation>Places</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalConflictView.cpp" line="307"/>
        <source>Tags et collections</source>
        <translation>Tags and collections</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalConflictView.cpp" line="309"/>
        <source>Dossiers</source>
        <translation>Folders</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/journal/JournalConflictView.cpp" line="335"/>
        <source>Les %n autre(s) version(s) restent conservées dans le coffre comme versions antérieures.</source>
        <translation>
            <numerusform>The other version stays kept in the vault as an earlier version.</numerusform>
            <numerusform>The %n other versions stay kept in the vault as earlier versions.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>JournalEntryDetailView</name>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="248"/>
        <source>Souvenir</source>
        <translation>Memory</translation>
    </message>
</context>
<context>
    <name>JournalEntryError</name>
    <message>
        <location filename="../../core/journal/JournalEntryError.cpp" line="40"/>
        <source>l&apos;entrée du journal est invalide</source>
        <translation>the journal entry is invalid</translation>
    </message>
    <message>
        <location filename="../../core/journal/JournalEntryError.cpp" line="42"/>
        <source>la photo est invalide</source>
        <translation>the photo is invalid</translation>
    </message>
    <message>
        <location filename="../../core/journal/JournalEntryError.cpp" line="44"/>
        <source>le nom de fichier est invalide</source>
        <translation>the file name is invalid</translation>
    </message>
    <message>
        <location filename="../../core/journal/JournalEntryError.cpp" line="46"/>
        <source>le fichier ne correspond pas à son empreinte</source>
        <translation>the file does not match its checksum</translation>
    </message>
    <message>
        <location filename="../../core/journal/JournalEntryError.cpp" line="49"/>
        <source>le contenu est trop volumineux</source>
        <translation>the content is too large</translation>
    </message>
    <message>
        <location filename="../../core/journal/JournalEntryError.cpp" line="51"/>
        <source>la configuration du coffre est illisible</source>
        <translation>the vault&apos;s configuration is unreadable</translation>
    </message>
    <message>
        <source>la page est ouverte dans l&apos;éditeur</source>
        <translation>the page is open in the editor</translation>
    </message>
</context>
<context>
    <name>JournalKnowledge</name>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeForms.cpp" line="23"/>
        <source>À traiter</source>
        <translation>To do</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeForms.cpp" line="25"/>
        <source>En cours</source>
        <translation>In progress</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeForms.cpp" line="27"/>
        <source>Terminé</source>
        <translation>Done</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeForms.cpp" line="29"/>
        <source>Archivé</source>
        <translation>Archived</translation>
    </message>
</context>
<context>
    <name>JournalKnowledgeSheet</name>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeSheet.cpp" line="49"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>JournalKnowledgeTemplate</name>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeTemplate.cpp" line="27"/>
        <source>Note rapide</source>
        <translation>Quick note</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeTemplate.cpp" line="29"/>
        <source>Projet</source>
        <translation>Project</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeTemplate.cpp" line="31"/>
        <source>Réunion</source>
        <translation>Meeting</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeTemplate.cpp" line="34"/>
        <source>Lecture</source>
        <comment>template</comment>
        <translation>Reading</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeTemplate.cpp" line="36"/>
        <location filename="../../core/knowledge/JournalKnowledgeTemplate.cpp" line="53"/>
        <source>Décision</source>
        <translation>Decision</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeTemplate.cpp" line="47"/>
        <source>Objectif</source>
        <translation>Goal</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeTemplate.cpp" line="47"/>
        <location filename="../../core/knowledge/JournalKnowledgeTemplate.cpp" line="49"/>
        <source>Décisions</source>
        <translation>Decisions</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeTemplate.cpp" line="47"/>
        <location filename="../../core/knowledge/JournalKnowledgeTemplate.cpp" line="49"/>
        <source>Prochaines actions</source>
        <translation>Next actions</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeTemplate.cpp" line="49"/>
        <source>Participants</source>
        <translation>Participants</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeTemplate.cpp" line="51"/>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeTemplate.cpp" line="51"/>
        <source>Idées essentielles</source>
        <translation>Key ideas</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeTemplate.cpp" line="51"/>
        <source>Notes liées</source>
        <translation>Linked notes</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeTemplate.cpp" line="53"/>
        <source>Contexte</source>
        <translation>Context</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeTemplate.cpp" line="53"/>
        <source>Options</source>
        <translation>Options</translation>
    </message>
</context>
<context>
    <name>JournalKnowledgeTools</name>
    <message>
        <location filename="../../app/compose/JournalKnowledgeTools.cpp" line="39"/>
        <source>À traiter</source>
        <translation>To do</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalKnowledgeTools.cpp" line="41"/>
        <source>En cours</source>
        <translation>In progress</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalKnowledgeTools.cpp" line="43"/>
        <source>Terminé</source>
        <translation>Done</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalKnowledgeTools.cpp" line="45"/>
        <source>Archivé</source>
        <translation>Archived</translation>
    </message>
</context>
<context>
    <name>JournalKnowledgeWorkspace</name>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeWorkspace.cpp" line="52"/>
        <source>Toutes les notes</source>
        <translation>All notes</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeWorkspace.cpp" line="54"/>
        <source>Souvenirs vocaux</source>
        <translation>Voice memories</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeWorkspace.cpp" line="56"/>
        <source>Boîte de réception</source>
        <translation>Inbox</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeWorkspace.cpp" line="58"/>
        <source>Projets</source>
        <translation>Projects</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeWorkspace.cpp" line="60"/>
        <source>Favoris</source>
        <translation>Favourites</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeWorkspace.cpp" line="62"/>
        <source>Notes récentes</source>
        <translation>Recent notes</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeWorkspace.cpp" line="64"/>
        <source>À revoir</source>
        <translation>To review</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeWorkspace.cpp" line="66"/>
        <source>Actions ouvertes</source>
        <translation>Open actions</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeWorkspace.cpp" line="68"/>
        <source>Vues enregistrées</source>
        <translation>Saved views</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeWorkspace.cpp" line="70"/>
        <source>Tâches du serveur</source>
        <translation>Server tasks</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeWorkspace.cpp" line="84"/>
        <source>Liste</source>
        <translation>List</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeWorkspace.cpp" line="86"/>
        <source>Tableau</source>
        <translation>Table</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeWorkspace.cpp" line="88"/>
        <source>Kanban</source>
        <translation>Kanban</translation>
    </message>
</context>
<context>
    <name>JournalKnowledgeWorkspaceView</name>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeWorkspaceView.cpp" line="67"/>
        <source>Aucun</source>
        <translation>None</translation>
    </message>
</context>
<context>
    <name>JournalQuickCapture</name>
    <message>
        <location filename="../../app/workspace/JournalQuickCapture.cpp" line="45"/>
        <source>Ajouter des fichiers</source>
        <translation>Add files</translation>
    </message>
</context>
<context>
    <name>JournalResearchView</name>
    <message>
        <location filename="../../core/knowledge/JournalResearchAnalysis.cpp" line="61"/>
        <location filename="../../core/knowledge/JournalResearchAnalysis.cpp" line="175"/>
        <source>Résumé extractif</source>
        <translation>Extractive summary</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalResearchAnalysis.cpp" line="63"/>
        <source>Question sur les sources</source>
        <translation>Question about the sources</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalResearchAnalysis.cpp" line="65"/>
        <source>Suggestions de liens</source>
        <translation>Link suggestions</translation>
    </message>
</context>
<context>
    <name>JournalRhythm</name>
    <message>
        <location filename="../../app/library/JournalRhythm.cpp" line="18"/>
        <source>Qu&apos;est-ce qui vous a fait sourire aujourd&apos;hui ?</source>
        <translation>What made you smile today?</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalRhythm.cpp" line="19"/>
        <source>Quelle odeur, quel bruit retenez-vous de cette journée ?</source>
        <translation>What smell, what sound do you remember from this day?</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalRhythm.cpp" line="20"/>
        <source>Qui avez-vous eu envie d&apos;appeler ?</source>
        <translation>Who did you feel like calling?</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalRhythm.cpp" line="21"/>
        <source>Qu&apos;avez-vous appris sans le chercher ?</source>
        <translation>What did you learn without looking for it?</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalRhythm.cpp" line="22"/>
        <source>De quoi êtes-vous reconnaissant, même petit ?</source>
        <translation>What are you grateful for, however small?</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalRhythm.cpp" line="23"/>
        <source>Qu&apos;est-ce qui vous a coûté le plus d&apos;énergie ?</source>
        <translation>What took the most energy from you?</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalRhythm.cpp" line="24"/>
        <source>Décrivez un lieu traversé aujourd&apos;hui.</source>
        <translation>Describe a place you passed through today.</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalRhythm.cpp" line="25"/>
        <source>Qu&apos;est-ce que vous remettez à demain ?</source>
        <translation>What are you putting off until tomorrow?</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalRhythm.cpp" line="26"/>
        <source>Quelle phrase entendue vous reste en tête ?</source>
        <translation>What sentence you heard stays on your mind?</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalRhythm.cpp" line="27"/>
        <source>Qu&apos;auriez-vous fait autrement ?</source>
        <translation>What would you have done differently?</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalRhythm.cpp" line="28"/>
        <source>Qu&apos;est-ce qui vous attend demain et vous réjouit ?</source>
        <translation>What awaits you tomorrow that you look forward to?</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalRhythm.cpp" line="29"/>
        <source>À quoi avez-vous pensé en vous réveillant ?</source>
        <translation>What did you think about when you woke up?</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalRhythm.cpp" line="30"/>
        <source>Quel objet avez-vous eu entre les mains le plus longtemps ?</source>
        <translation>What object did you hold the longest?</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalRhythm.cpp" line="32"/>
        <source>Qu&apos;est-ce qui a changé depuis l&apos;an dernier à cette date ?</source>
        <translation>What has changed since this date last year?</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalRhythm.cpp" line="33"/>
        <source>Quelle petite chose aimeriez-vous ne pas oublier ?</source>
        <translation>What small thing would you like not to forget?</translation>
    </message>
</context>
<context>
    <name>JournalSavedViewEditor</name>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeForms.cpp" line="45"/>
        <source>Toutes les dates</source>
        <translation>All dates</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeForms.cpp" line="47"/>
        <source>7 derniers jours</source>
        <translation>Last 7 days</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeForms.cpp" line="49"/>
        <source>30 derniers jours</source>
        <translation>Last 30 days</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalKnowledgeForms.cpp" line="51"/>
        <source>Cette année</source>
        <translation>This year</translation>
    </message>
</context>
<context>
    <name>JournalSourcePassage</name>
    <message>
        <location filename="../../core/knowledge/JournalSourcePassages.cpp" line="180"/>
        <source>Tableau blanc</source>
        <translation>Whiteboard</translation>
    </message>
    <message>
        <location filename="../../core/knowledge/JournalSourcePassages.cpp" line="220"/>
        <source>Photo</source>
        <translation>Photo</translation>
    </message>
</context>
<context>
    <name>JournalSummary</name>
    <message>
        <location filename="../../core/knowledge/JournalResearchLink.cpp" line="27"/>
        <location filename="../../core/notes/JournalSummary.cpp" line="266"/>
        <source>Sans titre</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <location filename="../../core/notes/JournalSummary.cpp" line="134"/>
        <source>Tableau blanc</source>
        <translation>Whiteboard</translation>
    </message>
</context>
<context>
    <name>JournalTranscriber</name>
    <message>
        <location filename="../../core/audio/JournalTranscription.cpp" line="21"/>
        <source>Autorisez la reconnaissance vocale pour Brivalen dans les paramètres du système.</source>
        <translation>Allow speech recognition for Brivalen in the system settings.</translation>
    </message>
    <message>
        <location filename="../../core/audio/JournalTranscription.cpp" line="26"/>
        <source>La transcription locale n’est pas disponible pour la langue « %1 » sur cet ordinateur. L’enregistrement reste intact.</source>
        <translation>On-device transcription is not available for the language “%1” on this computer. The recording is intact.</translation>
    </message>
    <message>
        <location filename="../../core/audio/JournalTranscription.cpp" line="31"/>
        <source>La transcription locale n’est pas disponible pour cette langue sur cet ordinateur. L’enregistrement reste intact.</source>
        <translation>On-device transcription is not available for this language on this computer. The recording is left intact.</translation>
    </message>
    <message>
        <location filename="../../core/audio/JournalTranscription.cpp" line="35"/>
        <source>Aucune parole n&apos;a été reconnue dans cet enregistrement.</source>
        <translation>No speech was recognised in this recording.</translation>
    </message>
</context>
<context>
    <name>JournalVoiceIndex</name>
    <message>
        <location filename="../../core/notes/JournalVoiceIndex.cpp" line="24"/>
        <source>Mémo vocal</source>
        <translation>Voice memo</translation>
    </message>
</context>
<context>
    <name>KeychainError</name>
    <message>
        <location filename="../../core/foundation/Keychain.cpp" line="30"/>
        <source>Le trousseau du système est verrouillé. Déverrouillez-le (en ouvrant votre session ou dans le gestionnaire de mots de passe), puis réessayez.</source>
        <translation>The system keyring is locked. Unlock it (by logging in to your session or in the password manager), then try again.</translation>
    </message>
    <message>
        <location filename="../../core/foundation/Keychain.cpp" line="35"/>
        <source>Le trousseau du système n&apos;a pas de trousseau par défaut où ranger les mots de passe. Créez-en un dans le gestionnaire de mots de passe, puis réessayez.</source>
        <translation>The system keyring has no default keyring to keep passwords in. Create one in the password manager, then try again.</translation>
    </message>
    <message>
        <location filename="../../core/foundation/Keychain.cpp" line="41"/>
        <source>Le service de trousseau du système ne répond pas. Vérifiez qu&apos;il est lancé (par exemple GNOME Keyring), puis réessayez : Brivalen s&apos;y reconnecte dès qu&apos;il revient.</source>
        <translation>The system keyring service is not responding. Check that it is running (GNOME Keyring, for example), then try again: Brivalen reconnects to it as soon as it is back.</translation>
    </message>
    <message>
        <location filename="../../core/foundation/Keychain.cpp" line="48"/>
        <source>Le trousseau a renvoyé une erreur (%1).</source>
        <translation>The keyring returned an error (%1).</translation>
    </message>
</context>
<context>
    <name>LibraryView</name>
    <message numerus="yes">
        <location filename="../../app/library/JournalOverviewCards.cpp" line="143"/>
        <source>Souvenir(s)</source>
        <translation>
            <numerusform>Memory</numerusform>
            <numerusform>Memories</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/library/JournalOverviewCards.cpp" line="144"/>
        <source>Jour(s) d’écriture</source>
        <translation>
            <numerusform>Writing day</numerusform>
            <numerusform>Writing days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/library/JournalOverviewCards.cpp" line="145"/>
        <source>Mot(s) écrit(s)</source>
        <translation>
            <numerusform>Word written</numerusform>
            <numerusform>Words written</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/library/JournalOverviewCards.cpp" line="146"/>
        <source>Souvenir(s) localisé(s)</source>
        <translation>
            <numerusform>Located memory</numerusform>
            <numerusform>Located memories</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/library/JournalOverviewCards.cpp" line="147"/>
        <source>Jour(s) de suite</source>
        <translation>
            <numerusform>Day in a row</numerusform>
            <numerusform>Days in a row</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../app/library/JournalMoveDialog.cpp" line="33"/>
        <source>Déplacement en cours…</source>
        <translation>Moving…</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalOverviewCards.cpp" line="174"/>
        <location filename="../../app/library/LibraryMenus.cpp" line="64"/>
        <source>Statistiques</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Souvenirs</source>
        <translation type="vanished">Memories</translation>
    </message>
    <message>
        <source>Jours d’écriture</source>
        <translation type="vanished">Writing days</translation>
    </message>
    <message>
        <source>Mots écrits</source>
        <translation type="vanished">Words written</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalOverviewCards.cpp" line="204"/>
        <source>Ouvre les statistiques du coffre</source>
        <translation>Opens the vault&apos;s statistics</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalOverviewCards.cpp" line="217"/>
        <source>Affiche les souvenirs avec une position</source>
        <translation>Shows the memories with a position</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalOverviewCards.cpp" line="218"/>
        <location filename="../../app/library/LibraryMenus.cpp" line="68"/>
        <source>Lieux</source>
        <translation>Places</translation>
    </message>
    <message>
        <source>Souvenirs localisés</source>
        <translation type="vanished">Located memories</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalOverviewCards.cpp" line="271"/>
        <location filename="../../app/library/JournalOverviewCards.cpp" line="275"/>
        <source>Régularité</source>
        <translation>Regularity</translation>
    </message>
    <message>
        <source>Jours de suite</source>
        <translation type="vanished">Days in a row</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalOverviewCards.cpp" line="294"/>
        <source>Record</source>
        <translation>Record</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalOverviewCards.cpp" line="319"/>
        <source>Vous avez écrit aujourd&apos;hui.</source>
        <translation>You wrote today.</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalOverviewCards.cpp" line="320"/>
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
        <location filename="../../app/library/LibraryKnowledgeSheets.cpp" line="39"/>
        <location filename="../../app/library/LibraryMenus.cpp" line="47"/>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="83"/>
        <source>Mémo vocal</source>
        <translation>Voice memo</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryKnowledgeSheets.cpp" line="48"/>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="269"/>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="327"/>
        <location filename="../../app/library/LibraryTimelineDelegate.cpp" line="659"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryMenus.cpp" line="54"/>
        <location filename="../../app/library/LibraryTimelineDelegate.cpp" line="594"/>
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
        <location filename="../../app/library/LibraryPageSheets.cpp" line="150"/>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="246"/>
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
        <location filename="../../app/library/LibrarySidebarModel.cpp" line="126"/>
        <source>Espace de travail</source>
        <translation>Workspace</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarModel.cpp" line="129"/>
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
        <location filename="../../app/library/LibrarySidebarModel.cpp" line="137"/>
        <source>Calendrier</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarModel.cpp" line="140"/>
        <source>Rappels</source>
        <translation>Reminders</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarModel.cpp" line="144"/>
        <location filename="../../app/library/LibraryWindowState.cpp" line="347"/>
        <location filename="../../app/library/LibraryWindowState.cpp" line="397"/>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarModel.cpp" line="276"/>
        <source>Associer à ce groupe sans déplacer la page.</source>
        <translation>Add to this group without moving the page.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="158"/>
        <location filename="../../app/library/LibrarySidebarModel.cpp" line="160"/>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="203"/>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarModel.cpp" line="162"/>
        <source>Mots-clés associés aux notes.</source>
        <translation>Keywords attached to notes.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="168"/>
        <location filename="../../app/library/LibrarySidebarModel.cpp" line="167"/>
        <source>Collections</source>
        <translation>Collections</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarModel.cpp" line="171"/>
        <source>Regroupez des pages sans les déplacer.</source>
        <translation>Group pages without moving them.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarModel.cpp" line="177"/>
        <source>Gérer les tags et collections</source>
        <translation>Manage tags and collections</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarModel.cpp" line="181"/>
        <source>Entrées récentes</source>
        <translation>Recent entries</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarModel.cpp" line="184"/>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="208"/>
        <source>Chargement des souvenirs…</source>
        <translation>Loading the memories…</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarModel.cpp" line="186"/>
        <source>Aucune note</source>
        <translation>No note</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/library/LibraryTimelineDelegate.cpp" line="276"/>
        <source>%n jour(s) de suite</source>
        <translation>
            <numerusform>%n day in a row</numerusform>
            <numerusform>%n days in a row</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/library/LibraryTimelineDelegate.cpp" line="289"/>
        <source>Il y a %n an(s)</source>
        <translation>
            <numerusform>%n year ago</numerusform>
            <numerusform>%n years ago</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineDelegate.cpp" line="745"/>
        <source>Affiche de nouveau tous les souvenirs</source>
        <translation>Shows all memories again</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineDelegate.cpp" line="746"/>
        <source>N&apos;affiche que les souvenirs portant ce tag</source>
        <translation>Shows only the memories with this tag</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="54"/>
        <source>qualité Archive</source>
        <translation>Archive quality</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="56"/>
        <source>tags : %1</source>
        <translation>tags: %1</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="61"/>
        <source>en lecture</source>
        <translation>playing</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineDelegate.cpp" line="229"/>
        <source>En lecture</source>
        <translation>Playing</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="110"/>
        <source>C&apos;est votre record</source>
        <translation>This is your record</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="111"/>
        <source>Record : %n jours</source>
        <translation>
            <numerusform>Record: %n day</numerusform>
            <numerusform>Record: %n days</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineDelegate.cpp" line="335"/>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="119"/>
        <source>Aucun résultat</source>
        <translation>No results</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="120"/>
        <source>Tout effacer</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineDelegate.cpp" line="336"/>
        <location filename="../../app/library/LibraryTimelineDelegate.cpp" line="629"/>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="123"/>
        <source>Aucune page</source>
        <translation>No page</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="124"/>
        <location filename="../../app/library/LibraryWindowState.cpp" line="785"/>
        <source>Nouvelle page</source>
        <translation>New Page</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="126"/>
        <source>Un moment pour vous</source>
        <translation>A moment for you</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="127"/>
        <source>Une pensée, une image, un instant de votre journée.</source>
        <translation>A thought, an image, a moment of your day.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="132"/>
        <source>Aucun souvenir</source>
        <translation>No memory</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="133"/>
        <source>Écrivez votre premier souvenir avec le bouton +, ou gardez une trace de votre journée avec un mémo vocal.</source>
        <translation>Write your first memory with the + button, or keep a trace of your day with a voice memo.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="152"/>
        <source>Reprendre un brouillon</source>
        <translation>Resume a draft</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="187"/>
        <source>Reconnexion à Nextcloud nécessaire</source>
        <translation>Reconnection to Nextcloud needed</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="188"/>
        <source>Vos souvenirs restent sur cet appareil. Ils repartiront dès que l&apos;accès sera rétabli.</source>
        <translation>Your memories stay on this device. They will go again as soon as access is restored.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="254"/>
        <source>Attention. </source>
        <translation>Warning. </translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="266"/>
        <source>Ouvre les réglages de synchronisation</source>
        <translation>Opens the sync settings</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="362"/>
        <location filename="../../app/library/LibraryWindowState.cpp" line="136"/>
        <source>Ajouter la page du jour</source>
        <translation>Add the day&apos;s page</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="361"/>
        <location filename="../../app/library/LibraryWindowState.cpp" line="138"/>
        <source>Ouvrir la page du jour</source>
        <translation>Open the day&apos;s page</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="364"/>
        <location filename="../../app/library/LibraryWindowState.cpp" line="140"/>
        <source>Écrire pour cette date</source>
        <translation>Write for this date</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="363"/>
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
        <location filename="../../app/library/LibraryWindowState.cpp" line="781"/>
        <source>Nouvel événement</source>
        <translation>New event</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryWindowState.cpp" line="783"/>
        <source>Nouveau rappel</source>
        <translation>New reminder</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryWindowState.cpp" line="786"/>
        <source>Nouvelle entrée</source>
        <translation>New entry</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="114"/>
        <source>Renommer le dossier</source>
        <translation>Rename the folder</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="115"/>
        <source>Nouveau dossier</source>
        <translation>New folder</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="119"/>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="120"/>
        <source>Nom du dossier</source>
        <translation>Folder name</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="124"/>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="180"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="127"/>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="183"/>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="128"/>
        <source>Créer</source>
        <translation>Create</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="162"/>
        <source>Ajouter un tag</source>
        <translation>Add a tag</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="173"/>
        <source>Ajouter une collection</source>
        <translation>Add a collection</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="252"/>
        <source>Choisissez une note pour ajouter des tags ou des collections. Son dossier ne change pas.</source>
        <translation>Choose a note to add tags or collections. Its folder does not change.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="263"/>
        <source>Créez une page pour lui associer un tag ou une collection.</source>
        <translation>Create a page to give it a tag or a collection.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="317"/>
        <location filename="../../app/library/LibraryPageSheets.cpp" line="324"/>
        <source>Date du journal</source>
        <translation>Journal date</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="176"/>
        <source>%n fichier(s) de métadonnées sont illisibles. Les enregistrements correspondants sont toujours sur l&apos;appareil.</source>
        <translation>
            <numerusform>%n metadata file is unreadable. The matching recording is still on the device.</numerusform>
            <numerusform>%n metadata files are unreadable. The matching recordings are still on the device.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/library/LibraryTimelineModel.cpp" line="195"/>
        <source>%n enregistrement(s) interrompu(s) ont été récupérés.</source>
        <translation>
            <numerusform>%n interrupted recording was recovered.</numerusform>
            <numerusform>%n interrupted recordings were recovered.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineDelegate.cpp" line="309"/>
        <location filename="../../app/library/LibraryTimelineDelegate.cpp" line="606"/>
        <source>Écrire là-dessus</source>
        <translation>Write about it</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineDelegate.cpp" line="312"/>
        <location filename="../../app/library/LibraryTimelineDelegate.cpp" line="610"/>
        <source>Une autre</source>
        <translation>Another one</translation>
    </message>
</context>
<context>
    <name>LoginFlowSession</name>
    <message>
        <location filename="../../app/sync/LoginFlowSession.cpp" line="31"/>
        <source>La page de connexion n&apos;a pas pu s&apos;ouvrir.</source>
        <translation>The login page could not open.</translation>
    </message>
    <message>
        <location filename="../../app/sync/LoginFlowSession.cpp" line="34"/>
        <source>Connexion annulée.</source>
        <translation>Connection cancelled.</translation>
    </message>
    <message>
        <location filename="../../app/sync/LoginFlowSession.cpp" line="36"/>
        <source>La demande de connexion a expiré. Recommencez depuis le début.</source>
        <translation>The login request has expired. Start again from the beginning.</translation>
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
    <name>MemoID</name>
    <message>
        <location filename="../../core/vault/MemoID.cpp" line="63"/>
        <source>Identifiant ULID invalide : </source>
        <translation>Invalid ULID identifier: </translation>
    </message>
</context>
<context>
    <name>MemoStoreError</name>
    <message>
        <location filename="../../core/vault/FileSystemMemoStore.cpp" line="194"/>
        <source>ce mémo existe déjà (%1)</source>
        <translation>this memo already exists (%1)</translation>
    </message>
    <message>
        <location filename="../../core/vault/FileSystemMemoStore.cpp" line="197"/>
        <source>mémo introuvable (%1)</source>
        <translation>memo not found (%1)</translation>
    </message>
    <message>
        <location filename="../../core/vault/FileSystemMemoStore.cpp" line="200"/>
        <source>fichier audio introuvable (%1)</source>
        <translation>audio file not found (%1)</translation>
    </message>
    <message>
        <location filename="../../core/vault/FileSystemMemoStore.cpp" line="203"/>
        <source>la synchronisation remplace le coffre en ce moment ; réessayez dans un instant</source>
        <translation>the sync is replacing the vault right now; try again in a moment</translation>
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
    <message>
        <location filename="../../app/transfer/PageSharing.cpp" line="202"/>
        <source>Aucun gestionnaire de fichiers ne peut l’afficher.</source>
        <translation>No file manager can show it.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/PageSharing.cpp" line="208"/>
        <source>Page exportée</source>
        <translation>Page exported</translation>
    </message>
    <message>
        <location filename="../../app/transfer/PageSharing.cpp" line="209"/>
        <source>La page a été exportée dans le dossier « %1 ».</source>
        <translation>The page was exported to the folder “%1”.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/PageSharing.cpp" line="214"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>PlaybackController</name>
    <message>
        <location filename="../../app/audio/PlaybackController.cpp" line="119"/>
        <source>Lecture interrompue : %1</source>
        <translation>Playback interrupted: %1</translation>
    </message>
    <message>
        <location filename="../../platform/audio/FfmpegAudioPlayer.cpp" line="86"/>
        <source>fichier introuvable</source>
        <translation>file not found</translation>
    </message>
    <message>
        <location filename="../../platform/audio/FfmpegAudioPlayer.cpp" line="107"/>
        <source>aucune piste audio lisible</source>
        <translation>no readable audio track</translation>
    </message>
    <message>
        <location filename="../../platform/audio/FfmpegAudioPlayer.cpp" line="147"/>
        <source>aucune sortie audio disponible</source>
        <translation>no audio output available</translation>
    </message>
    <message>
        <location filename="../../platform/audio/FfmpegAudioPlayer.cpp" line="183"/>
        <source>sortie audio refusée</source>
        <translation>audio output refused</translation>
    </message>
</context>
<context>
    <name>PrivacySettingsPage</name>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="461"/>
        <source>L’empreinte digitale ou le mot de passe de cet ordinateur protège l’ouverture de l’application. Le contenu est masqué lorsque l’app est inactive. Le délai choisi règle la demande d’authentification.</source>
        <translation>The fingerprint or the password of this computer protects opening the application. The content is hidden while the app is inactive. The chosen delay sets when authentication is asked again.</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="466"/>
        <source>Configurez un mot de passe de session sur cet ordinateur pour verrouiller l’application.</source>
        <translation>Set a session password on this computer to lock the application.</translation>
    </message>
</context>
<context>
    <name>RecordingController</name>
    <message>
        <location filename="../../app/audio/RecordingController.cpp" line="41"/>
        <source>La synchronisation remplace le coffre en ce moment. Réessayez dans un instant.</source>
        <translation>Sync is replacing the vault right now. Try again in a moment.</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordingController.cpp" line="34"/>
        <location filename="../../platform/audio/QtAudioRecorder.cpp" line="19"/>
        <source>Le micro n&apos;a pas pu démarrer.</source>
        <translation>The microphone could not start.</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordingController.cpp" line="38"/>
        <source>Un enregistrement est déjà en cours.</source>
        <translation>A recording is already under way.</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordingController.cpp" line="242"/>
        <source>L&apos;espace disque manque : l&apos;enregistrement s&apos;est arrêté pendant qu&apos;il restait de quoi le conserver. Libérez de la place pour enregistrer à nouveau.</source>
        <translation>The disk is running out of space: the recording stopped while there was still room to keep it. Free some space to record again.</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/audio/RecordingController.cpp" line="29"/>
        <source>Espace insuffisant : environ %n minutes d&apos;enregistrement disponibles.</source>
        <translation>
            <numerusform>Not enough space: about %n minute of recording available.</numerusform>
            <numerusform>Not enough space: about %n minutes of recording available.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../platform/audio/LogindSleepMonitor.cpp" line="43"/>
        <source>Un enregistrement est en cours.</source>
        <translation>A recording is under way.</translation>
    </message>
    <message>
        <location filename="../../platform/audio/QtAudioRecorder.cpp" line="140"/>
        <source>Aucun micro n&apos;est disponible : branchez-en un et réessayez.</source>
        <translation>No microphone is available: plug one in and try again.</translation>
    </message>
</context>
<context>
    <name>ServerTrust</name>
    <message>
        <location filename="../../core/net/ServerTrustErrors.cpp" line="10"/>
        <source>Le certificat de %1 n&apos;est pas reconnu. Examinez-le avant de l&apos;accepter : c&apos;est aussi ce que produirait une interception.</source>
        <translation>The certificate of %1 is not recognised. Examine it before accepting it: an interception would produce the same.</translation>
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
        <translation>The operation could not finish.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="27"/>
        <source>%1 La synchronisation reprendra plus tard.</source>
        <translation>%1 The sync will resume later.</translation>
    </message>
</context>
<context>
    <name>SyncJournalView</name>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="274"/>
        <source>Copie du serveur disparue, reconstruite depuis l&apos;appareil</source>
        <translation>Server copy gone, rebuilt from the device</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="118"/>
        <source>Échec</source>
        <translation>Failed</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="120"/>
        <source>Réussie, avec des anomalies</source>
        <translation>Succeeded, with anomalies</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="124"/>
        <source>Réussie</source>
        <translation>Succeeded</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="151"/>
        <source>Demandée</source>
        <translation>Requested</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="153"/>
        <source>Ouverture</source>
        <translation>Opening</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="155"/>
        <source>Modification</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="157"/>
        <source>Appairage</source>
        <translation>Pairing</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="159"/>
        <source>Réglage</source>
        <translation>Setting</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="161"/>
        <source>Arrière-plan</source>
        <translation>Background</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="163"/>
        <source>Contrôle</source>
        <translation>Check</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/sync/SyncJournalRow.cpp" line="172"/>
        <source>%n envoyés</source>
        <translation>
            <numerusform>%n sent</numerusform>
            <numerusform>%n sent</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/sync/SyncJournalRow.cpp" line="175"/>
        <source>%n fichiers audio envoyés</source>
        <translation>
            <numerusform>%n audio file sent</numerusform>
            <numerusform>%n audio files sent</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/sync/SyncJournalRow.cpp" line="174"/>
        <source>%n reçus</source>
        <translation>
            <numerusform>%n received</numerusform>
            <numerusform>%n received</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/sync/SyncJournalRow.cpp" line="176"/>
        <source>%n fusionnés</source>
        <translation>
            <numerusform>%n merged</numerusform>
            <numerusform>%n merged</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/sync/SyncJournalRow.cpp" line="178"/>
        <source>%n mis à la corbeille</source>
        <translation>
            <numerusform>%n moved to the Trash</numerusform>
            <numerusform>%n moved to the Trash</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/sync/SyncJournalRow.cpp" line="182"/>
        <source>%n en attente</source>
        <translation>
            <numerusform>%n pending</numerusform>
            <numerusform>%n pending</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="184"/>
        <source>Rien à transférer</source>
        <translation>Nothing to transfer</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="196"/>
        <source>Accès refusé : reconnexion nécessaire.</source>
        <translation>Access refused: sign in again.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="198"/>
        <source>Espace du Nextcloud plein.</source>
        <translation>Nextcloud storage full.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="202"/>
        <source>En attente du Wi-Fi.</source>
        <translation>Waiting for Wi-Fi.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="204"/>
        <source>Plafond de données mobiles atteint : en attente du Wi-Fi.</source>
        <translation>Mobile data cap reached: waiting for Wi-Fi.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="207"/>
        <source>Certificat du serveur refusé.</source>
        <translation>Server certificate refused.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="209"/>
        <source>Serveur non pris en charge.</source>
        <translation>Server not supported.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="211"/>
        <source>Interrompue ; elle reprendra.</source>
        <translation>Interrupted; it will resume.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="213"/>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="215"/>
        <source>Échec.</source>
        <translation>Failed.</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/sync/SyncJournalRow.cpp" line="221"/>
        <source>%n intacts</source>
        <translation>
            <numerusform>%n intact</numerusform>
            <numerusform>%n intact</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/sync/SyncJournalRow.cpp" line="223"/>
        <source>%n altérés</source>
        <translation>
            <numerusform>%n damaged</numerusform>
            <numerusform>%n damaged</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/sync/SyncJournalRow.cpp" line="226"/>
        <source>%n manquants</source>
        <translation>
            <numerusform>%n missing</numerusform>
            <numerusform>%n missing</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/sync/SyncJournalRow.cpp" line="229"/>
        <source>%n invérifiables</source>
        <translation>
            <numerusform>%n unverifiable</numerusform>
            <numerusform>%n unverifiable</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="231"/>
        <source>Intégrité : %1.</source>
        <translation>Integrity: %1.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="245"/>
        <source>Fichier disparu du serveur, renvoyé</source>
        <translation>File gone from the server, sent again</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="248"/>
        <source>Audio différent entre l&apos;appareil et le serveur</source>
        <translation>Audio differs between the device and the server</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="251"/>
        <source>Audio introuvable, ici comme sur le serveur</source>
        <translation>Audio not found, here or on the server</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="253"/>
        <source>Audio illisible sur l&apos;appareil</source>
        <translation>Audio unreadable on the device</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="255"/>
        <source>Conflit : une version conservée à côté</source>
        <translation>Conflict: one version kept alongside</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="257"/>
        <source>Fichier abîmé écarté</source>
        <translation>Damaged file set aside</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="259"/>
        <source>Requête refusée (%1)</source>
        <translation>Request refused (%1)</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="261"/>
        <source>Requête refusée</source>
        <translation>Request refused</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="263"/>
        <source>Synchronisation inachevée</source>
        <translation>Sync unfinished</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="265"/>
        <source>Un autre coffre occupe ce dossier</source>
        <translation>Another vault occupies this folder</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="267"/>
        <source>Deux versions gardées : « %1 »</source>
        <translation>Two versions kept: “%1”</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="271"/>
        <source>Rétablie, car modifiée ailleurs : « %1 »</source>
        <translation>Restored, as it was edited elsewhere: “%1”</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="276"/>
        <source>Anomalie</source>
        <translation>Anomaly</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="193"/>
        <source>Le serveur a répondu %1.</source>
        <translation>The server answered %1.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalRow.cpp" line="122"/>
        <source>Rien n&apos;a pu être vérifié</source>
        <translation>Nothing could be verified</translation>
    </message>
</context>
<context>
    <name>SyncSettingsView</name>
    <message>
        <source>%1 envoi sur %2</source>
        <translation>%1 upload of %2</translation>
    </message>
    <message>
        <source>%1 envois sur %2</source>
        <translation>%1 uploads of %2</translation>
    </message>
</context>
<context>
    <name>SystemError</name>
    <message>
        <location filename="../../core/foundation/DescribedError.cpp" line="16"/>
        <source>fichier ou dossier introuvable</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <location filename="../../core/foundation/DescribedError.cpp" line="19"/>
        <source>un fichier de ce nom existe déjà</source>
        <translation>a file of that name already exists</translation>
    </message>
    <message>
        <location filename="../../core/foundation/DescribedError.cpp" line="23"/>
        <source>accès refusé</source>
        <translation>access denied</translation>
    </message>
    <message>
        <location filename="../../core/foundation/DescribedError.cpp" line="27"/>
        <source>espace disque insuffisant</source>
        <translation>not enough disk space</translation>
    </message>
    <message>
        <location filename="../../core/foundation/DescribedError.cpp" line="30"/>
        <source>c&apos;est un dossier, pas un fichier</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <location filename="../../core/foundation/DescribedError.cpp" line="33"/>
        <source>un élément du chemin n&apos;est pas un dossier</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <location filename="../../core/foundation/DescribedError.cpp" line="36"/>
        <source>le disque est en lecture seule</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <location filename="../../core/foundation/DescribedError.cpp" line="39"/>
        <source>le fichier est trop volumineux</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <location filename="../../core/foundation/DescribedError.cpp" line="42"/>
        <source>erreur d&apos;entrée-sortie</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <location filename="../../core/foundation/DescribedError.cpp" line="45"/>
        <source>nom de fichier trop long</source>
        <translation>file name too long</translation>
    </message>
    <message>
        <location filename="../../core/foundation/DescribedError.cpp" line="48"/>
        <source>le dossier n&apos;est pas vide</source>
        <translation>the folder is not empty</translation>
    </message>
    <message>
        <location filename="../../core/foundation/DescribedError.cpp" line="51"/>
        <source>déplacement impossible entre deux volumes</source>
        <translation>cannot move between two volumes</translation>
    </message>
    <message>
        <location filename="../../core/foundation/DescribedError.cpp" line="54"/>
        <source>trop de liens symboliques</source>
        <translation>too many symbolic links</translation>
    </message>
    <message>
        <location filename="../../core/foundation/DescribedError.cpp" line="57"/>
        <source>opération non valable pour ce fichier</source>
        <translation>operation not valid for this file</translation>
    </message>
    <message>
        <location filename="../../core/foundation/DescribedError.cpp" line="60"/>
        <source>erreur système %1 (%2)</source>
        <translation>system error %1 (%2)</translation>
    </message>
    <message>
        <location filename="../../core/foundation/DescribedError.cpp" line="74"/>
        <source>erreur inattendue (%1)</source>
        <translation>unexpected error (%1)</translation>
    </message>
</context>
<context>
    <name>VaultExporter</name>
    <message>
        <location filename="../../core/transfer/VaultExporter.cpp" line="45"/>
        <source>Son audio n&apos;est pas encore sur cet appareil.</source>
        <translation>Its audio is not on this device yet.</translation>
    </message>
    <message>
        <location filename="../../core/transfer/VaultExporter.cpp" line="61"/>
        <source>Pas assez de place : l&apos;export demande environ %1, il en reste %2.</source>
        <translation>Not enough space: the export needs about %1, %2 is left.</translation>
    </message>
</context>
<context>
    <name>brivalen::AboutSettingsPage</name>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="623"/>
        <source>À propos</source>
        <translation>About</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="624"/>
        <source>Brivalen n’envoie ni mesure d’audience ni rapport de plantage. Vos souvenirs restent sur l’appareil et le Nextcloud choisi. Les images distantes ne sont chargées que sur votre demande.</source>
        <translation>Brivalen sends no analytics and no crash reports. Your memories stay on the device and the Nextcloud you chose. Remote images are loaded only when you ask.</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="631"/>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="634"/>
        <source>Revoir l&apos;accueil</source>
        <translation>Show the welcome again</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="667"/>
        <source>Tout supprimer…</source>
        <translation>Erase Everything…</translation>
    </message>
    <message>
        <source>Souvenirs, corbeille, clés, et coffre sur Nextcloud. L&apos;écran suivant détaille ce qui disparaît et ce qui reste hors de portée ; rien n&apos;est supprimé sans confirmation.</source>
        <translation>Memories, trash, keys and the vault on Nextcloud. The next screen details what disappears and what stays out of reach; nothing is deleted without confirmation.</translation>
    </message>
</context>
<context>
    <name>brivalen::ActivityView</name>
    <message>
        <location filename="../../app/kit/ActivityView.cpp" line="97"/>
        <location filename="../../app/kit/ActivityView.cpp" line="98"/>
        <source>Partager le souvenir</source>
        <translation>Share the memory</translation>
    </message>
    <message>
        <location filename="../../app/kit/ActivityView.cpp" line="99"/>
        <source>L’export est en clair, avec les pièces jointes.</source>
        <translation>The export is unencrypted, attachments included.</translation>
    </message>
    <message>
        <location filename="../../app/kit/ActivityView.cpp" line="100"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/kit/ActivityView.cpp" line="101"/>
        <source>Partager</source>
        <translation>Share</translation>
    </message>
    <message>
        <location filename="../../app/kit/ActivityView.cpp" line="104"/>
        <source>Afficher dans le gestionnaire de fichiers</source>
        <translation>Show in the file manager</translation>
    </message>
    <message>
        <location filename="../../app/kit/ActivityView.cpp" line="106"/>
        <source>Envoyer par e-mail</source>
        <translation>Send by e-mail</translation>
    </message>
</context>
<context>
    <name>brivalen::AppEnvironment</name>
    <message>
        <location filename="../../app/services/AppEnvironment.cpp" line="75"/>
        <source>Brivalen ne trouve aucun dossier de données pour y garder le coffre. Vérifiez que votre dossier personnel est accessible.</source>
        <translation>Brivalen cannot find a data folder to keep the vault in. Check that your home folder is accessible.</translation>
    </message>
    <message>
        <location filename="../../app/services/AppEnvironment.cpp" line="93"/>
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
        <source>Activer le verrouillage de Brivalen</source>
        <translation>Turn on the Brivalen lock</translation>
    </message>
</context>
<context>
    <name>brivalen::AppLockView</name>
    <message>
        <location filename="../../app/lock/AppLockView.cpp" line="191"/>
        <source>Brivalen est verrouillé</source>
        <translation>Brivalen is locked</translation>
    </message>
    <message>
        <location filename="../../app/lock/AppLockView.cpp" line="192"/>
        <source>Déverrouiller</source>
        <translation>Unlock</translation>
    </message>
    <message>
        <location filename="../../app/lock/AppLockView.cpp" line="193"/>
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
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="37"/>
        <source>Nouveau compte</source>
        <translation>New account</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="37"/>
        <source>Compte de calendrier</source>
        <translation>Calendar account</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="52"/>
        <source>Serveur</source>
        <translation>Server</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="65"/>
        <source>Mot de passe d&apos;application</source>
        <translation>App password</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="66"/>
        <source>Nouveau mot de passe (facultatif)</source>
        <translation>New password (optional)</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="68"/>
        <source>Nom du compte</source>
        <translation>Account name</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="69"/>
        <source>Adresse du serveur</source>
        <translation>Server address</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="70"/>
        <source>Identifiant</source>
        <translation>Identifier</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="72"/>
        <source>Un mot de passe d&apos;application, et non celui du compte : il se révoque sans toucher au reste. L&apos;adresse doit être en HTTPS.</source>
        <translation>An app password, not the account&apos;s: it can be revoked without touching the rest. The address must use HTTPS.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="79"/>
        <source>Vérifier et lister les calendriers</source>
        <translation>Check and list the calendars</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="81"/>
        <source>Vérification…</source>
        <translation>Checking…</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="99"/>
        <source>Retirer ce compte</source>
        <translation>Remove this account</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="103"/>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="104"/>
        <source>Retirer ce compte ?</source>
        <translation>Remove this account?</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="106"/>
        <source>Retirer</source>
        <translation>Remove</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="107"/>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="120"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="114"/>
        <source>Le calendrier reste sur le serveur. Seuls le compte, son mot de passe et son cache local sont oubliés.</source>
        <translation>The calendar stays on the server. Only the account, its password and its local cache are forgotten.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="122"/>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="215"/>
        <source>Cette adresse n&apos;est pas valide.</source>
        <translation>This address is not valid.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="217"/>
        <source>L&apos;adresse doit être en HTTPS.</source>
        <translation>The address must use HTTPS.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="219"/>
        <source>Identifiant ou mot de passe refusé.</source>
        <translation>Login or password refused.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="225"/>
        <source>Ce serveur n&apos;a pas répondu comme un serveur CalDAV.</source>
        <translation>This server did not answer like a CalDAV server.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="236"/>
        <source>Événements</source>
        <translation>Events</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="238"/>
        <source>Tâches</source>
        <translation>Tasks</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="240"/>
        <source>Lecture seule</source>
        <translation>Read only</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="296"/>
        <source>Le serveur a répondu, mais n&apos;offre aucun calendrier.</source>
        <translation>The server answered, but offers no calendar.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="312"/>
        <source>Calendriers à afficher</source>
        <translation>Calendars to show</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="340"/>
        <source>Rien n&apos;est coché par défaut : Brivalen n&apos;affiche que ce que vous choisissez.</source>
        <translation>Nothing is ticked by default: Brivalen shows only what you choose.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="353"/>
        <source>Aucun calendrier accessible en écriture.</source>
        <translation>No writable calendar.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="356"/>
        <source>Brivalen affichera ce calendrier sans y rien créer.</source>
        <translation>Brivalen will show this calendar without creating anything in it.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="361"/>
        <source>Ne rien créer</source>
        <translation>Create nothing</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="374"/>
        <source>Nouveaux événements</source>
        <translation>New events</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarAccountEditor.cpp" line="376"/>
        <source>Nouvelles tâches</source>
        <translation>New tasks</translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarConflictView</name>
    <message>
        <location filename="../../app/calendar/CalendarConflictView.cpp" line="26"/>
        <source>Modifications en conflit</source>
        <translation>Conflicting changes</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarConflictView.cpp" line="42"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarConflictView.cpp" line="70"/>
        <source>Ici : supprimé</source>
        <translation>Here: deleted</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarConflictView.cpp" line="70"/>
        <source>Ici</source>
        <translation>Here</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarConflictView.cpp" line="70"/>
        <source>Suppression</source>
        <translation>Deletion</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarConflictView.cpp" line="77"/>
        <source>Sur le serveur</source>
        <translation>On the server</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarConflictView.cpp" line="83"/>
        <source>L&apos;objet n&apos;y est plus.</source>
        <translation>The item is no longer there.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarConflictView.cpp" line="85"/>
        <source>Version inconnue : elle n&apos;a pas pu être relue.</source>
        <translation>Unknown version: it could not be read.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarConflictView.cpp" line="96"/>
        <source>Objet du calendrier</source>
        <translation>Calendar item</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarConflictView.cpp" line="107"/>
        <source>Aucune modification en attente de décision.</source>
        <translation>No change waiting for a decision.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarConflictView.cpp" line="132"/>
        <source>Garder ma version</source>
        <translation>Keep mine</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarConflictView.cpp" line="135"/>
        <source>Garder celle du serveur</source>
        <translation>Keep the server&apos;s</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarConflictView.cpp" line="142"/>
        <source>L&apos;objet a disparu du serveur. Garder votre version le recrée ; garder celle du serveur abandonne votre modification.</source>
        <translation>The item has disappeared from the server. Keeping your version creates it again; keeping the server&apos;s drops your change.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarConflictView.cpp" line="144"/>
        <source>Un autre client a modifié cet objet depuis votre dernière lecture. Rien n&apos;a été écrasé.</source>
        <translation>Another client changed this item since you last read it. Nothing was overwritten.</translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarController</name>
    <message>
        <location filename="../../app/calendar/CalendarController.cpp" line="1"/>
        <source>Le compte « %1 » a été supprimé, mais son mot de passe n&apos;a pas pu être retiré du trousseau : %2</source>
        <translation>The account “%1” was removed, but its password could not be deleted from the keyring: %2</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarController.cpp" line="571"/>
        <source>Les comptes de calendrier n&apos;ont pas pu être relus : %1</source>
        <translation>The calendar accounts could not be read: %1</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarController.cpp" line="581"/>
        <source>Les modifications de calendrier en attente n&apos;ont pas pu être relues : %1</source>
        <translation>The pending calendar changes could not be read: %1</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarController.cpp" line="613"/>
        <source>Les comptes de calendrier n&apos;ont pas pu être enregistrés : %1</source>
        <translation>The calendar accounts could not be saved: %1</translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarDayDetailView</name>
    <message>
        <location filename="../../app/calendar/CalendarDayDetailView.cpp" line="26"/>
        <source>Aucun événement ce jour-là.</source>
        <translation>No event that day.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarDayDetailView.cpp" line="28"/>
        <source>Nouvel événement</source>
        <translation>New event</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/calendar/CalendarDayDetailView.cpp" line="77"/>
        <source>%n événement(s)</source>
        <translation>
            <numerusform>%n event</numerusform>
            <numerusform>%n events</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarMonthCellItem</name>
    <message>
        <location filename="../../app/calendar/CalendarMonthView.cpp" line="126"/>
        <source>+ %1</source>
        <translation>+ %1</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/calendar/CalendarMonthView.cpp" line="137"/>
        <location filename="../../app/calendar/CalendarYearView.cpp" line="81"/>
        <source>%n événement(s)</source>
        <translation>
            <numerusform>%n event</numerusform>
            <numerusform>%n events</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarObjectEditor</name>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="72"/>
        <source>Nouvel événement</source>
        <translation>New event</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="72"/>
        <source>Nouvelle tâche</source>
        <translation>New task</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="73"/>
        <source>Modifier l&apos;événement</source>
        <translation>Edit the event</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="73"/>
        <source>Modifier la tâche</source>
        <translation>Edit the task</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="152"/>
        <source>Titre de l&apos;événement</source>
        <translation>Event title</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="152"/>
        <source>Titre de la tâche</source>
        <translation>Task title</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="165"/>
        <source>Toute la journée</source>
        <translation>All day</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="173"/>
        <source>Début</source>
        <translation>Start</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="174"/>
        <source>Fin</source>
        <translation>End</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="176"/>
        <source>Un jour entier reste un jour : Brivalen ne lui donne pas d&apos;heure.</source>
        <translation>An all-day event stays a day: Brivalen gives it no time.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="179"/>
        <source>La fin est avant le début : changez l&apos;une des deux pour enregistrer.</source>
        <translation>The end is before the start: change one of them to save.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="195"/>
        <source>Avec une échéance</source>
        <translation>With a due date</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="197"/>
        <source>Jour entier</source>
        <translation>All day</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="201"/>
        <source>À faire</source>
        <translation>To do</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="202"/>
        <source>En cours</source>
        <translation>In progress</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="203"/>
        <source>Terminé</source>
        <translation>Done</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="204"/>
        <source>Annulé</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="210"/>
        <source>Échéance</source>
        <translation>Due</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="211"/>
        <source>État</source>
        <translation>Status</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="231"/>
        <source>Lieu</source>
        <translation>Place</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="236"/>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="240"/>
        <source>Catégories, séparées par des virgules</source>
        <translation>Categories, separated by commas</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="245"/>
        <source>Où l&apos;enregistrer</source>
        <translation>Where to save it</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="251"/>
        <source>Aucun calendrier n&apos;est désigné pour les nouveaux objets de ce type. Choisissez-en un dans les réglages.</source>
        <translation>No calendar is set for new items of this kind. Choose one in the settings.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="257"/>
        <source>Calendrier</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="286"/>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="292"/>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="289"/>
        <source>Supprimer cet objet ?</source>
        <translation>Delete this item?</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="290"/>
        <source>Il sera retiré du calendrier sur le serveur.</source>
        <translation>It will be removed from the calendar on the server.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="293"/>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="307"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="301"/>
        <source>La suppression part au serveur à la prochaine passe.</source>
        <translation>The deletion goes to the server at the next pass.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarObjectEditor.cpp" line="309"/>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarOccurrenceView</name>
    <message>
        <location filename="../../app/calendar/CalendarOccurrenceView.cpp" line="43"/>
        <source>Rappel</source>
        <translation>Reminder</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOccurrenceView.cpp" line="43"/>
        <source>Événement</source>
        <translation>Event</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOccurrenceView.cpp" line="68"/>
        <source>Calendrier</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOccurrenceView.cpp" line="71"/>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOccurrenceView.cpp" line="78"/>
        <source>Horaire</source>
        <translation>Time</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOccurrenceView.cpp" line="80"/>
        <source>Lieu</source>
        <translation>Place</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOccurrenceView.cpp" line="82"/>
        <source>État</source>
        <translation>Status</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOccurrenceView.cpp" line="88"/>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOccurrenceView.cpp" line="94"/>
        <source>Catégories</source>
        <translation>Categories</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOccurrenceView.cpp" line="100"/>
        <source>Modification</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOccurrenceView.cpp" line="108"/>
        <source>Brivalen n&apos;ouvre pas cet objet à la modification.</source>
        <translation>Brivalen does not open this item for editing.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOccurrenceView.cpp" line="114"/>
        <source>Modifier</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOccurrenceView.cpp" line="124"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarOverviewHeader</name>
    <message>
        <location filename="../../app/calendar/CalendarOverviewHeader.cpp" line="62"/>
        <location filename="../../app/calendar/CalendarOverviewHeader.cpp" line="141"/>
        <source>Vue du calendrier</source>
        <translation>Calendar view</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOverviewHeader.cpp" line="67"/>
        <location filename="../../app/calendar/CalendarOverviewHeader.cpp" line="143"/>
        <source>Jour</source>
        <translation>Day</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOverviewHeader.cpp" line="68"/>
        <location filename="../../app/calendar/CalendarOverviewHeader.cpp" line="144"/>
        <source>Semaine</source>
        <translation>Week</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOverviewHeader.cpp" line="69"/>
        <location filename="../../app/calendar/CalendarOverviewHeader.cpp" line="145"/>
        <source>Mois</source>
        <translation>Month</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOverviewHeader.cpp" line="70"/>
        <location filename="../../app/calendar/CalendarOverviewHeader.cpp" line="146"/>
        <source>Année</source>
        <translation>Year</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOverviewHeader.cpp" line="118"/>
        <location filename="../../app/calendar/CalendarOverviewHeader.cpp" line="119"/>
        <location filename="../../app/calendar/CalendarOverviewHeader.cpp" line="151"/>
        <location filename="../../app/calendar/CalendarOverviewHeader.cpp" line="152"/>
        <source>Précédent</source>
        <translation>Previous</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOverviewHeader.cpp" line="124"/>
        <location filename="../../app/calendar/CalendarOverviewHeader.cpp" line="153"/>
        <source>Aujourd’hui</source>
        <translation>Today</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOverviewHeader.cpp" line="129"/>
        <location filename="../../app/calendar/CalendarOverviewHeader.cpp" line="130"/>
        <location filename="../../app/calendar/CalendarOverviewHeader.cpp" line="154"/>
        <location filename="../../app/calendar/CalendarOverviewHeader.cpp" line="155"/>
        <source>Suivant</source>
        <translation>Next</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOverviewHeader.cpp" line="156"/>
        <location filename="../../app/calendar/CalendarOverviewHeader.cpp" line="167"/>
        <source>Date</source>
        <translation>Date</translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarOverviewView</name>
    <message>
        <location filename="../../app/calendar/CalendarOverviewView.cpp" line="190"/>
        <source>Actualisation…</source>
        <translation>Refreshing…</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOverviewView.cpp" line="61"/>
        <location filename="../../app/calendar/CalendarOverviewView.cpp" line="161"/>
        <source>Actualiser</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOverviewView.cpp" line="63"/>
        <location filename="../../app/calendar/CalendarOverviewView.cpp" line="161"/>
        <source>Conflits</source>
        <translation>Conflicts</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarItemAccessible.cpp" line="60"/>
        <location filename="../../app/calendar/CalendarOverviewView.cpp" line="65"/>
        <location filename="../../app/calendar/CalendarOverviewView.cpp" line="162"/>
        <source>Nouvel événement</source>
        <translation>New event</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOverviewView.cpp" line="78"/>
        <location filename="../../app/calendar/CalendarOverviewView.cpp" line="159"/>
        <location filename="../../app/calendar/CalendarOverviewView.cpp" line="289"/>
        <source>Calendrier</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOverviewView.cpp" line="96"/>
        <location filename="../../app/calendar/CalendarOverviewView.cpp" line="166"/>
        <source>Lecture du calendrier en cours</source>
        <translation>Reading the calendar</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOverviewView.cpp" line="108"/>
        <location filename="../../app/calendar/CalendarOverviewView.cpp" line="167"/>
        <source>Aucun calendrier</source>
        <translation>No calendar</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOverviewView.cpp" line="111"/>
        <location filename="../../app/calendar/CalendarOverviewView.cpp" line="168"/>
        <source>Aucun compte de calendrier n&apos;est configuré.</source>
        <translation>No calendar account is set up.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarOverviewView.cpp" line="247"/>
        <location filename="../../app/calendar/CalendarOverviewView.cpp" line="293"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/calendar/CalendarOverviewView.cpp" line="169"/>
        <location filename="../../app/calendar/CalendarOverviewView.cpp" line="181"/>
        <source>%n objet(s) illisible(s) : fuseau inconnu ou contenu refusé.</source>
        <translation>
            <numerusform>%n unreadable item: unknown time zone or refused content.</numerusform>
            <numerusform>%n unreadable items: unknown time zone or refused content.</numerusform>
        </translation>
    </message>
    <message>
        <source>Ouvrir Réglages › Calendriers</source>
        <translation>Open Settings › Calendars</translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarResizeHandleItem</name>
    <message>
        <location filename="../../app/calendar/CalendarEventChipItem.cpp" line="265"/>
        <source>Début</source>
        <translation>Start</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarEventChipItem.cpp" line="265"/>
        <source>Fin</source>
        <translation>End</translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarSettingsView</name>
    <message>
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="79"/>
        <source>Calendriers et tâches</source>
        <translation>Calendars and tasks</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="101"/>
        <source>Jamais relu</source>
        <translation>Never read</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="102"/>
        <source>Relu %1</source>
        <translation>Read %1</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="110"/>
        <source>Événements et tâches</source>
        <translation>Events and tasks</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="112"/>
        <source>Tâches</source>
        <translation>Tasks</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="114"/>
        <source>Événements</source>
        <translation>Events</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="115"/>
        <source>Rien de connu</source>
        <translation>Nothing known</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="129"/>
        <source>Brivalen lit les calendriers et les listes de tâches au format CalDAV : Nextcloud, ownCloud, Radicale, Baïkal, SOGo, Fastmail, iCloud avec un mot de passe d&apos;application.</source>
        <translation>Brivalen reads calendars and task lists in the CalDAV format: Nextcloud, ownCloud, Radicale, Baïkal, SOGo, Fastmail, iCloud with an app password.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="174"/>
        <source>Aucun calendrier désigné pour les nouveaux objets : Brivalen affiche sans rien créer.</source>
        <translation>No calendar set for new items: Brivalen shows without creating anything.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="179"/>
        <source>Aucun calendrier choisi : rien n&apos;est affiché.</source>
        <translation>No calendar chosen: nothing is shown.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="193"/>
        <source>Un autre client a modifié ces objets depuis votre dernière lecture. Rien n&apos;a été écrasé.</source>
        <translation>Another client changed these items since you last read them. Nothing was overwritten.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="212"/>
        <source>Ajouter un compte</source>
        <translation>Add an account</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="219"/>
        <source>Relire maintenant</source>
        <translation>Read now</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="133"/>
        <source>Google Agenda n&apos;est pas pris en charge : il demande une autorisation OAuth que Brivalen ne sait pas donner.</source>
        <translation>Google Calendar is not supported: it requires an OAuth authorization that Brivalen cannot give.</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="189"/>
        <source>%n modification(s) à trancher</source>
        <translation>
            <numerusform>%n change to decide</numerusform>
            <numerusform>%n changes to decide</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/calendar/CalendarSettingsView.cpp" line="200"/>
        <source>%n modification(s) en attente d&apos;envoi.</source>
        <translation>
            <numerusform>%n change waiting to be sent.</numerusform>
            <numerusform>%n changes waiting to be sent.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarSourceFilterButton</name>
    <message>
        <location filename="../../app/calendar/CalendarSourceFilterButton.cpp" line="81"/>
        <location filename="../../app/calendar/CalendarSourceFilterButton.cpp" line="112"/>
        <source>Calendriers</source>
        <translation>Calendars</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSourceFilterButton.cpp" line="114"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSourceFilterButton.cpp" line="122"/>
        <source>Tout afficher</source>
        <translation>Show all</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSourceFilterButton.cpp" line="124"/>
        <source>Tout masquer</source>
        <translation>Hide all</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSourceFilterButton.cpp" line="160"/>
        <source>Masqué</source>
        <translation>Hidden</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarSourceFilterButton.cpp" line="160"/>
        <source>Affiché</source>
        <translation>Shown</translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarTaskListView</name>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="830"/>
        <source>Actualisation…</source>
        <translation>Refreshing…</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="419"/>
        <source>Conflits</source>
        <translation>Conflicts</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="427"/>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="442"/>
        <source>Rappels</source>
        <translation>Reminders</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="449"/>
        <source>Actualiser</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="454"/>
        <source>Nouveau rappel</source>
        <translation>New reminder</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="479"/>
        <source>Rechercher un rappel</source>
        <translation>Search reminders</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="539"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="542"/>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="762"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="657"/>
        <source>Marquer comme à faire</source>
        <translation>Mark as to do</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="658"/>
        <source>Marquer comme terminé</source>
        <translation>Mark as completed</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="670"/>
        <source>Lecture du calendrier en cours…</source>
        <translation>Reading the calendar…</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="677"/>
        <source>Aucun résultat pour « %1 »</source>
        <translation>No results for “%1”</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="680"/>
        <source>Vérifiez l&apos;orthographe ou essayez une autre recherche.</source>
        <translation>Check the spelling or try another search.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="684"/>
        <source>Aucun rappel terminé</source>
        <translation>No completed reminder</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="685"/>
        <source>Aucun rappel à afficher</source>
        <translation>No reminder to show</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="686"/>
        <source>Changez de filtre ou ajoutez un rappel.</source>
        <translation>Change the filter or add a reminder.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="689"/>
        <source>Aucun rappel</source>
        <translation>No reminder</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="690"/>
        <source>Aucun compte de calendrier n&apos;est configuré.</source>
        <translation>No calendar account is set up.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="714"/>
        <source>Rappel terminé.</source>
        <translation>Reminder completed.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="715"/>
        <source>Rappel rouvert.</source>
        <translation>Reminder reopened.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="733"/>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="748"/>
        <source>La modification n’a pas pu être enregistrée.</source>
        <translation>The change could not be saved.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="744"/>
        <source>Le rappel a changé entre-temps. Ouvrez-le pour vérifier son état.</source>
        <translation>The reminder changed in the meantime. Open it to check its state.</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="758"/>
        <source>Opération impossible</source>
        <translation>Operation not possible</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="719"/>
        <source>%n modification(s) en attente d&apos;envoi.</source>
        <translation>
            <numerusform>%n change waiting to be sent.</numerusform>
            <numerusform>%n changes waiting to be sent.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="721"/>
        <source>%n objet(s) illisible(s) : fuseau inconnu ou contenu refusé.</source>
        <translation>
            <numerusform>%n unreadable item: unknown time zone or refused content.</numerusform>
            <numerusform>%n unreadable items: unknown time zone or refused content.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/calendar/CalendarTaskListView.cpp" line="724"/>
        <source>%n note(s) laissée(s) de côté : elles ont deux versions concurrentes. Résolvez-les dans la bibliothèque.</source>
        <translation>
            <numerusform>%n note set aside: it has two competing versions. Resolve it in the library.</numerusform>
            <numerusform>%n notes set aside: they have two competing versions. Resolve them in the library.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarTimelineView</name>
    <message>
        <location filename="../../app/calendar/CalendarTimelineView.cpp" line="550"/>
        <source>Toute la journée</source>
        <translation>All day</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTimelineView.cpp" line="550"/>
        <source>Sur plusieurs jours</source>
        <translation>Over several days</translation>
    </message>
    <message>
        <location filename="../../app/calendar/CalendarTimelineView.cpp" line="574"/>
        <source>+ %1</source>
        <translation>+ %1</translation>
    </message>
</context>
<context>
    <name>brivalen::DisplaySettingsPage</name>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="406"/>
        <source>Affichage</source>
        <translation>Display</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="406"/>
        <source>La taille du système reste la référence ; les autres valeurs ne changent que Brivalen.</source>
        <translation>The system size stays the reference; the other values change only Brivalen.</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="409"/>
        <source>Apparence du système</source>
        <translation>System appearance</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="410"/>
        <source>Clair</source>
        <translation>Light</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="411"/>
        <source>Sombre</source>
        <translation>Dark</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="414"/>
        <source>Apparence</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="420"/>
        <source>Taille du système</source>
        <translation>System size</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="421"/>
        <source>Normale</source>
        <translation>Normal</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="422"/>
        <source>Grande</source>
        <translation>Large</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="423"/>
        <source>Très grande</source>
        <translation>Very large</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="425"/>
        <source>Taille du texte</source>
        <translation>Text size</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="430"/>
        <source>Langue et autorisations</source>
        <translation>Language and permissions</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="432"/>
        <source>Langue du système</source>
        <translation>System language</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="443"/>
        <source>Langue</source>
        <translation>Language</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="450"/>
        <source>Autorisé</source>
        <translation>Allowed</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="450"/>
        <source>Refusé</source>
        <translation>Denied</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="453"/>
        <source>Micro</source>
        <translation>Microphone</translation>
    </message>
</context>
<context>
    <name>brivalen::EraseEverythingView</name>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="42"/>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="319"/>
        <source>Tout supprimer</source>
        <translation>Erase Everything</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="64"/>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="296"/>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="321"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="385"/>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="386"/>
        <source>Calcul…</source>
        <translation>Calculating…</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="119"/>
        <source>Les brouillons enregistrés sur cet appareil</source>
        <translation>The drafts saved on this device</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="122"/>
        <source>Les copies de sécurité locales des coffres</source>
        <translation>The local backup copies of vaults</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="128"/>
        <source>%n page(s) avec leur texte et leurs photos</source>
        <translation>
            <numerusform>%n page with its text and photos</numerusform>
            <numerusform>%n pages with their text and photos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="132"/>
        <source>%n pièce(s) jointe(s) de ces entrées et pages</source>
        <translation>
            <numerusform>%n attachment of these entries and pages</numerusform>
            <numerusform>%n attachments of these entries and pages</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="150"/>
        <source>Le coffre sur %1, dossier « %2 » : souvenirs et corbeille</source>
        <translation>The vault on %1, folder “%2”: memories and trash</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="153"/>
        <source>Le mot de passe d&apos;application Nextcloud, dans le trousseau de cet appareil</source>
        <translation>The Nextcloud app password, in this device&apos;s keyring</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="157"/>
        <source>Le texte lu dans vos photos et vos documents, les index et les aperçus tirés du coffre</source>
        <translation>The text read from your photos and documents, the indexes and the previews made from the vault</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="160"/>
        <source>L&apos;état et le journal de synchronisation, les réglages de l&apos;application</source>
        <translation>The sync state and history, the application&apos;s settings</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="169"/>
        <source>La corbeille de Nextcloud et les versions qu&apos;il conserve : le dossier y reste jusqu&apos;à ce qu&apos;elle soit vidée. Videz-la depuis Nextcloud.</source>
        <translation>Nextcloud&apos;s trash and the versions it keeps: the folder stays there until the trash is emptied. Empty it from Nextcloud.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="173"/>
        <source>Les sauvegardes de %1, qui dépendent de son administrateur.</source>
        <translation>The backups of %1, which depend on its administrator.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="175"/>
        <source>Le mot de passe d&apos;application sur le serveur : révoquez-le dans Nextcloud, Paramètres personnels › Sécurité.</source>
        <translation>The app password on the server: revoke it in Nextcloud, Personal settings › Security.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="179"/>
        <source>Les exports que vous avez faits, là où vous les avez rangés.</source>
        <translation>The exports you made, wherever you put them.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="181"/>
        <source>Les sauvegardes de cet ordinateur qui contiennent déjà le coffre.</source>
        <translation>This computer&apos;s backups that already contain the vault.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="190"/>
        <source>Nextcloud refuse l&apos;accès de cet appareil.</source>
        <translation>Nextcloud refuses access to this device.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="198"/>
        <source>Pas de connexion au serveur.</source>
        <translation>No connection to the server.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="230"/>
        <source>Erreur inattendue.</source>
        <translation>Unexpected error.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="268"/>
        <source>La suppression n&apos;est pas allée au bout : %1 Relancez-la.</source>
        <translation>The erase did not complete: %1 Run it again.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="284"/>
        <source>Le serveur n&apos;a pas pu être vidé</source>
        <translation>The server could not be emptied</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="285"/>
        <source>%1 Rien n&apos;a encore été supprimé.</source>
        <translation>%1 Nothing has been erased yet.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="291"/>
        <source>Réessayer</source>
        <translation>Try Again</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="294"/>
        <source>Supprimer seulement sur cet appareil</source>
        <translation>Erase on This Device Only</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="313"/>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="314"/>
        <source>Supprimer définitivement tous vos souvenirs ?</source>
        <translation>Permanently erase all your memories?</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="316"/>
        <source>Cette opération ne peut pas être annulée.</source>
        <translation>This cannot be undone.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="343"/>
        <source>Ce qui sera supprimé</source>
        <translation>What will be erased</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="344"/>
        <source>Ce qui échappe à Brivalen</source>
        <translation>What Brivalen cannot reach</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="346"/>
        <source>Les copies restantes</source>
        <translation>Remaining copies</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="347"/>
        <source>Vos souvenirs ne sont pas chiffrés : les copies qui subsistent restent lisibles par qui y accède.</source>
        <translation>Your memories are not encrypted: any remaining copies stay readable by whoever can access them.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="359"/>
        <source>Un enregistrement est en cours : arrêtez-le d&apos;abord.</source>
        <translation>A recording is in progress: stop it first.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="360"/>
        <source>Tout supprimer…</source>
        <translation>Erase Everything…</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="379"/>
        <source>Suppression sur le serveur…</source>
        <translation>Erasing on the server…</translation>
    </message>
    <message>
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="380"/>
        <source>Suppression sur cet appareil…</source>
        <translation>Erasing on this device…</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="124"/>
        <source>%n entrée(s) du journal avec leur texte et leurs photos</source>
        <translation>
            <numerusform>%n journal entry with its text and photos</numerusform>
            <numerusform>%n journal entries with their text and photos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="135"/>
        <source>%n souvenir(s) sur cet appareil, soit %1</source>
        <translation>
            <numerusform>%n memory on this device, totalling %1</numerusform>
            <numerusform>%n memories on this device, totalling %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="139"/>
        <source>%n souvenir(s) dans la corbeille</source>
        <translation>
            <numerusform>%n memory in the trash</numerusform>
            <numerusform>%n memories in the trash</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="142"/>
        <source>%n enregistrement(s) interrompu(s) pas encore récupéré(s)</source>
        <translation>
            <numerusform>%n interrupted recording not yet recovered</numerusform>
            <numerusform>%n interrupted recordings not yet recovered</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/transfer/EraseEverythingView.cpp" line="146"/>
        <source>%n version(s) conservée(s) après des conflits</source>
        <translation>
            <numerusform>%n version kept after conflicts</numerusform>
            <numerusform>%n versions kept after conflicts</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::ExportModel</name>
    <message>
        <location filename="../../app/transfer/ExportModel.cpp" line="140"/>
        <source>Les versions du journal n&apos;ont pas pu être vérifiées. Aucun historique n&apos;a été supprimé.</source>
        <translation>The journal versions could not be verified. No history was deleted.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportModel.cpp" line="186"/>
        <source>Pas assez de place : l&apos;export demande environ %1, il en reste %2.</source>
        <translation>Not enough space: the export needs about %1, %2 is left.</translation>
    </message>
</context>
<context>
    <name>brivalen::ExportView</name>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="46"/>
        <location filename="../../app/transfer/ExportView.cpp" line="103"/>
        <source>Exporter le coffre</source>
        <translation>Export the Vault</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="52"/>
        <location filename="../../app/transfer/ExportView.cpp" line="144"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="55"/>
        <source>Choisir le dossier et exporter</source>
        <translation>Choose Folder and Export</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="94"/>
        <source>Son audio n&apos;est pas encore sur cet appareil.</source>
        <translation>Its audio is not on this device yet.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="98"/>
        <source>Illisible : le fichier est peut-être abîmé.</source>
        <translation>Unreadable: the file may be damaged.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="144"/>
        <source>Terminé</source>
        <translation>Done</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="156"/>
        <source>%1 sur %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="164"/>
        <source>Gardez Brivalen ouvert jusqu&apos;à la fin : un export se poursuit peu de temps en arrière-plan.</source>
        <translation>Keep Brivalen open until the end: an export only continues briefly in the background.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="168"/>
        <location filename="../../app/transfer/ExportView.cpp" line="170"/>
        <source>Export en cours</source>
        <translation>Exporting</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="171"/>
        <source>Arrêter l&apos;export</source>
        <translation>Stop Export</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="185"/>
        <source>Le dossier contient aussi LISEZMOI.txt, qui explique son contenu, et index.csv, la liste des souvenirs pour un tableur.</source>
        <translation>The folder also contains LISEZMOI.txt, which explains its contents, and index.csv, the list of memories for a spreadsheet.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="187"/>
        <source>Afficher dans le gestionnaire de fichiers</source>
        <translation>Show in the file manager</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="197"/>
        <source>Entrées du journal exportées</source>
        <translation>Journal entries exported</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="200"/>
        <source>Le dossier Journal contient le texte, les photos JPEG et les métadonnées de vos entrées.</source>
        <translation>The Journal folder contains the text, JPEG photos and metadata of your entries.</translation>
    </message>
    <message>
        <source>Pages exportées</source>
        <translation>Pages exported</translation>
    </message>
    <message>
        <source>Le dossier Pages contient vos pages, rangées dans leurs dossiers.</source>
        <translation>The Pages folder contains your pages, arranged in their folders.</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="206"/>
        <source>%1 dans « %2 ».</source>
        <translation>%1 to “%2”.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="208"/>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="213"/>
        <source>Non exportés</source>
        <translation>Not exported</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="234"/>
        <source>Tous vos souvenirs sont copiés dans le dossier de votre choix — sur cet appareil, dans un autre nuage, sur une clé —, avec leurs titres, tags, notes et repères, dans une arborescence lisible sans Brivalen.</source>
        <translation>All your memories are copied into the folder of your choice — on this device, another cloud, a USB stick — with their titles, tags, notes and markers, in a tree readable without Brivalen.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="242"/>
        <source>La corbeille n&apos;est pas exportée.</source>
        <translation>The trash is not exported.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="248"/>
        <source>Souvenirs vocaux</source>
        <translation>Voice memories</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="250"/>
        <source>Entrées du journal</source>
        <translation>Journal entries</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="265"/>
        <location filename="../../app/transfer/ExportView.cpp" line="266"/>
        <source>Calcul…</source>
        <translation>Calculating…</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="252"/>
        <source>Taille estimée</source>
        <translation>Estimated size</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="257"/>
        <source>L’export est en clair. Toute personne ayant accès au dossier peut lire les notes et leurs pièces jointes. Brivalen ne peut plus effacer cette copie.</source>
        <translation>The export is unencrypted. Anyone with access to the folder can read the notes and their attachments. Brivalen can no longer erase this copy.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="267"/>
        <source>Export arrêté. Ce qui était déjà exporté reste dans le dossier.</source>
        <translation>Export stopped. What was already exported stays in the folder.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="275"/>
        <source>Brivalen y crée un dossier daté ; rien de ce qui s&apos;y trouve déjà n&apos;est modifié.</source>
        <translation>Brivalen creates a dated folder there; nothing already in it is changed.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/ExportView.cpp" line="278"/>
        <source>Aucun souvenir à exporter pour l&apos;instant.</source>
        <translation>No memories to export yet.</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/transfer/ExportView.cpp" line="204"/>
        <source>%n souvenirs exportés</source>
        <translation>
            <numerusform>%n memory exported</numerusform>
            <numerusform>%n memories exported</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/transfer/ExportView.cpp" line="243"/>
        <source>La corbeille n&apos;est pas exportée, ni les %n fichier(s) de métadonnées illisibles.</source>
        <translation>
            <numerusform>The trash is not exported, nor the %n unreadable metadata file.</numerusform>
            <numerusform>The trash is not exported, nor the %n unreadable metadata files.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::FeedbackView</name>
    <message>
        <location filename="../../app/settings/FeedbackView.cpp" line="171"/>
        <source>Aucune application de messagerie</source>
        <translation>No mail application</translation>
    </message>
    <message>
        <location filename="../../app/settings/FeedbackView.cpp" line="172"/>
        <source>Écrivez-nous à </source>
        <translation>Write to us at </translation>
    </message>
    <message>
        <location filename="../../app/settings/FeedbackView.cpp" line="174"/>
        <source>Copier l&apos;adresse</source>
        <translation>Copy the address</translation>
    </message>
    <message>
        <location filename="../../app/settings/FeedbackView.cpp" line="176"/>
        <location filename="../../app/settings/FeedbackView.cpp" line="208"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/settings/FeedbackView.cpp" line="194"/>
        <source>Nous écrire</source>
        <translation>Write to us</translation>
    </message>
    <message>
        <location filename="../../app/settings/FeedbackView.cpp" line="199"/>
        <source>Type</source>
        <translation>Kind</translation>
    </message>
    <message>
        <location filename="../../app/settings/FeedbackView.cpp" line="200"/>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <location filename="../../app/settings/FeedbackView.cpp" line="202"/>
        <location filename="../../app/settings/FeedbackView.cpp" line="203"/>
        <source>Informations jointes</source>
        <translation>Attached information</translation>
    </message>
    <message>
        <location filename="../../app/settings/FeedbackView.cpp" line="204"/>
        <source>Ces lignes partent dans le corps du message. Vous pouvez les modifier ou les effacer avant l&apos;envoi.</source>
        <translation>These lines go in the body of the message. You can change or delete them before sending.</translation>
    </message>
    <message>
        <location filename="../../app/settings/FeedbackView.cpp" line="206"/>
        <source>Aucune donnée n&apos;est transmise par l&apos;application. Le message part depuis votre compte, avec ce que vous y laissez.</source>
        <translation>The application transmits no data. The message leaves from your own account, with what you leave in it.</translation>
    </message>
    <message>
        <location filename="../../app/settings/FeedbackView.cpp" line="209"/>
        <source>Envoyer</source>
        <translation>Send</translation>
    </message>
</context>
<context>
    <name>brivalen::HelpSettingsPage</name>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="586"/>
        <source>Aide et retour</source>
        <translation>Help and feedback</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="587"/>
        <source>Votre message s&apos;ouvre dans votre application de messagerie, prérempli et modifiable. Rien n&apos;est envoyé automatiquement.</source>
        <translation>Your message opens in your mail application, prefilled and editable. Nothing is sent automatically.</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="590"/>
        <source>Signaler un problème</source>
        <translation>Report a problem</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="595"/>
        <source>Suggérer une amélioration</source>
        <translation>Suggest an improvement</translation>
    </message>
</context>
<context>
    <name>brivalen::HelpWindow</name>
    <message>
        <location filename="../../app/shell/MainWindow.cpp" line="126"/>
        <location filename="../../app/shell/MainWindow.cpp" line="136"/>
        <source>Aide Brivalen</source>
        <translation>Brivalen Help</translation>
    </message>
</context>
<context>
    <name>brivalen::ImportView</name>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="72"/>
        <location filename="../../app/audio/ImportView.cpp" line="103"/>
        <source>Importer</source>
        <translation>Import</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="101"/>
        <location filename="../../app/audio/ImportView.cpp" line="361"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="174"/>
        <source>Archive, converti sans perte</source>
        <translation>Archive, converted losslessly</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="129"/>
        <source>Arrêter l&apos;import</source>
        <translation>Stop Import</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="177"/>
        <source>Voix, gardé tel quel</source>
        <translation>Voice, kept as is</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="182"/>
        <source>Voix, converti en AAC</source>
        <translation>Voice, converted to AAC</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/audio/ImportView.cpp" line="190"/>
        <source>%n souvenirs importés.</source>
        <translation>
            <numerusform>%n memory imported.</numerusform>
            <numerusform>%n memories imported.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="190"/>
        <source>Aucun fichier importé.</source>
        <translation>No file imported.</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/audio/ImportView.cpp" line="193"/>
        <source>%n fichiers à importer.</source>
        <translation>
            <numerusform>%n file to import.</numerusform>
            <numerusform>%n files to import.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="193"/>
        <source>Aucun fichier à importer.</source>
        <translation>No file to import.</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="196"/>
        <source>Les fichiers d&apos;origine ne sont pas modifiés. Un mémo vocal compressé entre tel quel ; les autres formats sont convertis au format du coffre.</source>
        <translation>The original files are not changed. A compressed voice memo goes in as is; other formats are converted to the vault&apos;s format.</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="232"/>
        <source>Importer ce fichier</source>
        <translation>Import this file</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="246"/>
        <source>Titre</source>
        <translation>Title</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="256"/>
        <source>Enregistré le</source>
        <translation>Recorded on</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="264"/>
        <source>Date à vérifier : le fichier ne dit pas quand il a été enregistré, et elle ne se modifiera plus après l&apos;import.</source>
        <translation>Date to check: the file does not say when it was recorded, and it can no longer be changed after the import.</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="268"/>
        <source>Durée</source>
        <translation>Duration</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="272"/>
        <source>Qualité</source>
        <translation>Quality</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="298"/>
        <source>Import en cours…</source>
        <translation>Importing…</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="299"/>
        <source>Lecture du fichier…</source>
        <translation>Reading the file…</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="303"/>
        <source>Importé</source>
        <translation>Imported</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="304"/>
        <source>Importé : « %1 »</source>
        <translation>Imported: “%1”</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="348"/>
        <source>Ressemble à « %1 », enregistré le %2. Déjà importé ?</source>
        <translation>Looks like “%1”, recorded on %2. Already imported?</translation>
    </message>
    <message>
        <location filename="../../app/audio/ImportView.cpp" line="361"/>
        <source>Terminé</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalAgendaNavigation</name>
    <message>
        <location filename="../../app/journal/JournalAgendaNavigation.cpp" line="119"/>
        <location filename="../../app/journal/JournalAgendaNavigation.cpp" line="120"/>
        <source>Date du journal</source>
        <translation>Journal date</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalAgendaNavigation.cpp" line="121"/>
        <source>Aujourd’hui</source>
        <translation>Today</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalAgendaNavigation.cpp" line="216"/>
        <source>Mois précédent</source>
        <translation>Previous month</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalAgendaNavigation.cpp" line="216"/>
        <source>Semaine précédente</source>
        <translation>Previous week</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalAgendaNavigation.cpp" line="217"/>
        <source>Mois suivant</source>
        <translation>Next month</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalAgendaNavigation.cpp" line="217"/>
        <source>Semaine suivante</source>
        <translation>Next week</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalAgendaNavigation.cpp" line="218"/>
        <source>Voir la semaine</source>
        <translation>Show the week</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalAgendaNavigation.cpp" line="218"/>
        <source>Voir le mois</source>
        <translation>Show the month</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalAttachmentPreview</name>
    <message>
        <location filename="../../app/compose/JournalAttachmentPreview.cpp" line="60"/>
        <source>Aucun aperçu n’est disponible pour ce type de fichier.</source>
        <translation>No preview is available for this type of file.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentPreview.cpp" line="65"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentPreview.cpp" line="76"/>
        <source>Cette image ne peut pas être affichée.</source>
        <translation>This image cannot be shown.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentPreview.cpp" line="131"/>
        <source>Ce texte ne peut pas être affiché.</source>
        <translation>This text cannot be shown.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentPreview.cpp" line="135"/>
        <source>… (la suite du fichier n’est pas affichée)</source>
        <translation>… (the rest of the file is not shown)</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentPreview.cpp" line="97"/>
        <location filename="../../app/compose/JournalAttachmentPreview.cpp" line="119"/>
        <source>Ce PDF ne peut pas être affiché.</source>
        <translation>This PDF cannot be shown.</translation>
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
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="106"/>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="163"/>
        <source>Ajouter à cette entrée</source>
        <translation>Add to this entry</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="113"/>
        <source>Tableau blanc</source>
        <translation>Whiteboard</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="115"/>
        <source>Lier une note</source>
        <translation>Link a note</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="117"/>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="165"/>
        <source>Ajouter des fichiers…</source>
        <translation>Add files…</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="119"/>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="167"/>
        <source>Ajouter des photos</source>
        <translation>Add photos</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="121"/>
        <source>Prendre une photo</source>
        <translation>Take a photo</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="123"/>
        <source>Ajouter un lieu</source>
        <translation>Add a place</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="125"/>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="170"/>
        <source>Dictaphone</source>
        <translation>Dictaphone</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="127"/>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="173"/>
        <source>Ajouter une note manuscrite</source>
        <translation>Add a handwritten note</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="133"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="221"/>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="221"/>
        <source>Retirer l’audio</source>
        <translation>Remove the audio</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="229"/>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="238"/>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="240"/>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="477"/>
        <source>Note manuscrite</source>
        <translation>Handwritten note</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="230"/>
        <source>Retirer la note manuscrite</source>
        <translation>Remove the handwritten note</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="255"/>
        <source>Lieu</source>
        <translation>Place</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="255"/>
        <source>Retirer le lieu</source>
        <translation>Remove the place</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="282"/>
        <source>Préparation de la photo…</source>
        <translation>Preparing the photo…</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="291"/>
        <location filename="../../app/compose/JournalAttachmentsSidebar.cpp" line="420"/>
        <source>Tags et collections</source>
        <translation>Tags and collections</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalAudioCaptureView</name>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="39"/>
        <source>Dictaphone</source>
        <translation>Dictaphone</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="71"/>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="74"/>
        <source>Micro</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="84"/>
        <source>Actualiser les micros</source>
        <translation>Refresh the microphones</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="91"/>
        <source>Niveau du micro</source>
        <translation>Microphone level</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="101"/>
        <source>L’audio sera ajouté à cette entrée.</source>
        <translation>The audio will be added to this entry.</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="104"/>
        <source>20 minutes maximum par enregistrement.</source>
        <translation>20 minutes at most per recording.</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="118"/>
        <source>Réessayer</source>
        <translation>Try again</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="122"/>
        <source>Enregistrer une copie…</source>
        <translation>Save a copy…</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="132"/>
        <source>Démarrer l’enregistrement</source>
        <translation>Start recording</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="144"/>
        <source>Ajouter l’audio à l’entrée</source>
        <translation>Add the audio to the entry</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="151"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="198"/>
        <source>Choix du système</source>
        <translation>System default</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="205"/>
        <source>Micro indisponible</source>
        <translation>Microphone unavailable</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="219"/>
        <source>Prêt à enregistrer</source>
        <translation>Ready to record</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="217"/>
        <source>En pause</source>
        <translation>Paused</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="217"/>
        <source>Enregistrement</source>
        <translation>Recording</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="233"/>
        <source>Reprendre</source>
        <translation>Resume</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="233"/>
        <source>Mettre en pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="245"/>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="265"/>
        <source>L’audio n’a pas pu être ajouté. Réessayez.</source>
        <translation>The audio could not be added. Try again.</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="282"/>
        <source>La copie n’a pas pu être enregistrée. L’audio reste conservé ici.</source>
        <translation>The copy could not be saved. The audio is still kept here.</translation>
    </message>
    <message>
        <source>L’audio dépasse les %1 qu’une entrée peut contenir : il ne peut pas y être ajouté. Choisissez « Enregistrer une copie… » pour le garder.</source>
        <translation>The audio is larger than the %1 an entry can hold: it cannot be added to it. Choose “Save a copy…” to keep it.</translation>
    </message>
    <message>
        <source>Copie enregistrée dans « %1 ».</source>
        <translation>Copy saved to “%1”.</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="291"/>
        <source>Enregistrer une copie</source>
        <translation>Save a copy</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="292"/>
        <source>Audio (*.m4a)</source>
        <translation>Audio (*.m4a)</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioCaptureView.cpp" line="218"/>
        <source>Enregistrement impossible</source>
        <translation>Cannot record</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalAudioPreview</name>
    <message>
        <location filename="../../app/audio/JournalAudioPreview.cpp" line="84"/>
        <source>Position de lecture</source>
        <translation>Playback position</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioPreview.cpp" line="85"/>
        <source>Lecture de l’audio impossible.</source>
        <translation>The audio cannot be played.</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioPreview.cpp" line="141"/>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioPreview.cpp" line="141"/>
        <source>Écouter l’audio</source>
        <translation>Play the audio</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalAudioTranscriptView</name>
    <message>
        <location filename="../../app/audio/JournalAudioTranscriptView.cpp" line="89"/>
        <source>Modifier la transcription</source>
        <translation>Edit the transcript</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioTranscriptView.cpp" line="63"/>
        <source>Conserver la transcription</source>
        <translation>Keep the transcript</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioTranscriptView.cpp" line="63"/>
        <source>Ajouter à la note</source>
        <translation>Add to the note</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioTranscriptView.cpp" line="90"/>
        <source>La transcription horodatée se fait sur l’appareil. Elle est protégée et synchronisée avec la note.</source>
        <translation>The timed transcript is made on the device. It is protected and synced with the note.</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioTranscriptView.cpp" line="178"/>
        <source>Rien à conserver : tous les passages sont vides.</source>
        <translation>Nothing to keep: every passage is empty.</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioTranscriptView.cpp" line="180"/>
        <source>La transcription est trop longue pour être conservée (plus de 500 000 octets). Raccourcissez des passages.</source>
        <translation>The transcript is too long to be kept (more than 500,000 bytes). Shorten some passages.</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioTranscriptView.cpp" line="202"/>
        <source>Passage audio</source>
        <translation>Audio passage</translation>
    </message>
    <message>
        <location filename="../../app/audio/JournalAudioTranscriptView.cpp" line="211"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalBoardCardEditor</name>
    <message>
        <location filename="../../app/workspace/JournalBoardCardEditor.cpp" line="51"/>
        <source>Post-it</source>
        <translation>Sticky note</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalBoardCardEditor.cpp" line="53"/>
        <source>Texte</source>
        <translation>Text</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalBoardCardEditor.cpp" line="62"/>
        <source>Lier une note</source>
        <translation>Link a note</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalBoardCardEditor.cpp" line="71"/>
        <source>Retirer le lien</source>
        <translation>Remove the link</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalBoardCardEditor.cpp" line="79"/>
        <source>Couleur</source>
        <translation>Colour</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalBoardCardEditor.cpp" line="84"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalBoardCardEditor.cpp" line="87"/>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalBoardView</name>
    <message>
        <location filename="../../app/workspace/JournalBoardView.cpp" line="108"/>
        <location filename="../../app/workspace/JournalBoardView.cpp" line="191"/>
        <source>Tableau blanc</source>
        <translation>Whiteboard</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalBoardView.cpp" line="120"/>
        <source>Nouveau post-it</source>
        <translation>New sticky note</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalBoardView.cpp" line="127"/>
        <location filename="../../app/workspace/JournalBoardView.cpp" line="513"/>
        <source>Post-it</source>
        <translation>Sticky note</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalBoardView.cpp" line="138"/>
        <source>Ouvrir la note liée</source>
        <translation>Open the linked note</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalBoardView.cpp" line="149"/>
        <source>Sélectionnez le post-it à relier.</source>
        <translation>Select the sticky note to link.</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalBoardView.cpp" line="154"/>
        <source>Réduire</source>
        <translation>Collapse</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalBoardView.cpp" line="162"/>
        <source>Agrandir</source>
        <translation>Expand</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalBoardView.cpp" line="192"/>
        <source>Ajoutez un post-it pour commencer.</source>
        <translation>Add a sticky note to begin.</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalBoardView.cpp" line="199"/>
        <source>Terminé</source>
        <translation>Done</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalBoardView.cpp" line="487"/>
        <source>Modifier</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalBoardView.cpp" line="494"/>
        <source>Ajouter une branche</source>
        <translation>Add a branch</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalBoardView.cpp" line="500"/>
        <source>Annuler le lien</source>
        <translation>Cancel the link</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalBoardView.cpp" line="500"/>
        <source>Relier à un post-it</source>
        <translation>Link to a sticky note</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalBoardView.cpp" line="509"/>
        <source>Retirer une flèche</source>
        <translation>Remove an arrow</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalBoardView.cpp" line="528"/>
        <source>Retirer le post-it</source>
        <translation>Remove the sticky note</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalBoardView.cpp" line="551"/>
        <location filename="../../app/workspace/JournalBoardView.cpp" line="552"/>
        <source>Retirer ce post-it ?</source>
        <translation>Remove this sticky note?</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalBoardView.cpp" line="554"/>
        <source>Retirer</source>
        <translation>Remove</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalBoardView.cpp" line="555"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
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
        <location filename="../../app/library/JournalBulkMoveDialog.cpp" line="148"/>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalBulkMoveDialog.cpp" line="40"/>
        <source>Dossier</source>
        <translation>Folder</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalBulkMoveDialog.cpp" line="44"/>
        <location filename="../../app/library/JournalBulkMoveDialog.cpp" line="45"/>
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalBulkMoveDialog.cpp" line="47"/>
        <source>Une note illisible ne peut pas être déplacée, et un dossier ne peut pas être imbriqué plus de douze fois.</source>
        <translation>An unreadable note cannot be moved, and a folder cannot be nested more than twelve times.</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalBulkMoveDialog.cpp" line="64"/>
        <source>Déplacement en cours…</source>
        <translation>Moving…</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalBulkMoveDialog.cpp" line="69"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalBulkMoveDialog.cpp" line="70"/>
        <source>Déplacer</source>
        <translation>Move</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalCameraView</name>
    <message>
        <location filename="../../app/media/JournalCameraView.cpp" line="97"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalCameraView.cpp" line="103"/>
        <source>Ajouter une photo</source>
        <translation>Add a photo</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalComposeModel</name>
    <message>
        <location filename="../../app/compose/JournalComposeModel.cpp" line="415"/>
        <source>Modifier la page</source>
        <translation>Edit the page</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeModel.cpp" line="415"/>
        <location filename="../../app/compose/JournalComposeModel.cpp" line="428"/>
        <source>Nouvelle page</source>
        <translation>New Page</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeModel.cpp" line="416"/>
        <source>Modifier le souvenir</source>
        <translation>Edit the memory</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeModel.cpp" line="416"/>
        <location filename="../../app/compose/JournalComposeModel.cpp" line="428"/>
        <source>Écrire un souvenir</source>
        <translation>Write a Memory</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeModel.cpp" line="487"/>
        <source>Le souvenir n&apos;a pas pu être chargé. Aucun changement n&apos;a été enregistré.</source>
        <translation>The memory could not be loaded. No change was saved.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeModel.cpp" line="629"/>
        <source>Le brouillon ne peut pas être repris. Ouvrez le coffre ou réessayez ; il reste conservé sur cet appareil.</source>
        <translation>The draft cannot be resumed. Open the vault or try again; it is still kept on this device.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeModel.cpp" line="753"/>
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
        <location filename="../../app/compose/JournalComposeTools.cpp" line="22"/>
        <source>Une des photos n&apos;a pas pu être préparée. Choisissez d&apos;autres images.</source>
        <translation>One of the photos could not be prepared. Choose other images.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeTools.cpp" line="28"/>
        <source>La photo n&apos;a pas pu être préparée. Choisissez une autre image.</source>
        <translation>The photo could not be prepared. Choose another image.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeTools.cpp" line="92"/>
        <source>La caméra n’est pas disponible sur cet appareil.</source>
        <translation>The camera is not available on this device.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeTools.cpp" line="108"/>
        <source>Autorisez la caméra pour Brivalen dans les paramètres du système.</source>
        <translation>Allow the camera for Brivalen in the system settings.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeTools.cpp" line="396"/>
        <source>Les fichiers n’ont pas pu être ajoutés. Réessayez.</source>
        <translation>The files could not be added. Try again.</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalComposeView</name>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="200"/>
        <source>Tags et collections</source>
        <translation>Tags and collections</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="256"/>
        <source>Écrire</source>
        <translation>Write</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="261"/>
        <source>Ajouter des photos</source>
        <translation>Add photos</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="274"/>
        <source>Tableau blanc</source>
        <translation>Whiteboard</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="275"/>
        <source>Lier une note</source>
        <translation>Link a note</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="276"/>
        <source>Propriétés de la note</source>
        <translation>Note properties</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="285"/>
        <source>Outils de connaissance</source>
        <translation>Knowledge tools</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="291"/>
        <source>Ajouter des fichiers…</source>
        <translation>Add files…</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="293"/>
        <source>Prendre une photo</source>
        <translation>Take a photo</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="295"/>
        <source>Ajouter un lieu</source>
        <translation>Add a place</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="297"/>
        <source>Dictaphone</source>
        <translation>Dictaphone</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="301"/>
        <source>Choisissez un micro, puis lancez l’enregistrement.</source>
        <translation>Choose a microphone, then start recording.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="303"/>
        <source>Ajouter une note manuscrite</source>
        <translation>Add a handwritten note</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="312"/>
        <source>Retour</source>
        <translation>Back</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="316"/>
        <source>Pièces jointes</source>
        <translation>Attachments</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="170"/>
        <location filename="../../app/compose/JournalComposeView.cpp" line="651"/>
        <source>Plus</source>
        <translation>More</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="343"/>
        <source>Exporter la page en Markdown…</source>
        <translation>Export Page as Markdown…</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="172"/>
        <location filename="../../app/compose/JournalComposeView.cpp" line="349"/>
        <source>Comparer les versions</source>
        <translation>Compare versions</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="356"/>
        <location filename="../../app/compose/JournalComposeView.cpp" line="806"/>
        <source>Mettre à la corbeille</source>
        <translation>Move to Trash</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="171"/>
        <source>Ouvrir la version plus récente</source>
        <translation>Open the newer version</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="173"/>
        <source>Titre</source>
        <translation>Title</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="174"/>
        <source>Commencer à écrire…</source>
        <translation>Start writing…</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="175"/>
        <source>Préparation de la photo…</source>
        <translation>Preparing the photo…</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="503"/>
        <source>À propos de ce souvenir</source>
        <translation>About this memory</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="505"/>
        <source>La première ligne sert de titre au souvenir.</source>
        <translation>The first line is the memory&apos;s title.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="507"/>
        <source>Les versions précédentes restent conservées dans le coffre.</source>
        <translation>Earlier versions stay kept in the vault.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="177"/>
        <source>Les réglages du coffre sont illisibles. Vérifiez le coffre avant d&apos;enregistrer.</source>
        <translation>The vault&apos;s settings are unreadable. Check the vault before saving.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="178"/>
        <source>Enregistré sur cet ordinateur</source>
        <translation>Saved on this computer</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="179"/>
        <location filename="../../app/compose/JournalComposeView.cpp" line="181"/>
        <source>Réessayer</source>
        <translation>Try again</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="180"/>
        <source>Chargement du souvenir…</source>
        <translation>Loading the memory…</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="650"/>
        <source>Enregistrez les modifications avant d’exporter ou de supprimer.</source>
        <translation>Save the changes before exporting or deleting.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="696"/>
        <source>Sauvegarde du brouillon…</source>
        <translation>Saving the draft…</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="699"/>
        <source>Brouillon enregistré sur cet appareil</source>
        <translation>Draft saved on this device</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="703"/>
        <source>Brouillon repris</source>
        <translation>Draft resumed</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="707"/>
        <source>Le brouillon n’a pas pu être sauvegardé. Gardez cette page ouverte et réessayez.</source>
        <translation>The draft could not be saved. Keep this page open and try again.</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="802"/>
        <location filename="../../app/compose/JournalComposeView.cpp" line="803"/>
        <source>Mettre ce souvenir à la corbeille ?</source>
        <translation>Move this memory to the Trash?</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalComposeView.cpp" line="807"/>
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
        <location filename="../../app/journal/JournalConflictView.cpp" line="168"/>
        <source>Mise à la corbeille le %1</source>
        <translation>Moved to the trash on %1</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalConflictView.cpp" line="216"/>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalConflictView.cpp" line="219"/>
        <source>Collections</source>
        <translation>Collections</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalConflictView.cpp" line="223"/>
        <source>Dossiers</source>
        <translation>Folders</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalConflictView.cpp" line="244"/>
        <location filename="../../app/journal/JournalConflictView.cpp" line="265"/>
        <source>Conserver cette version</source>
        <translation>Keep this version</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalConflictView.cpp" line="261"/>
        <location filename="../../app/journal/JournalConflictView.cpp" line="262"/>
        <source>Conserver cette version ?</source>
        <translation>Keep this version?</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalConflictView.cpp" line="267"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/journal/JournalConflictView.cpp" line="171"/>
        <source>%n mot(s)</source>
        <translation>
            <numerusform>%n word</numerusform>
            <numerusform>%n words</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalConflictView.cpp" line="214"/>
        <source>Aucun tag</source>
        <translation>No tags</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalConflictView.cpp" line="217"/>
        <source>Aucune collection</source>
        <translation>No collections</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalDayAgendaView</name>
    <message>
        <location filename="../../app/calendar/JournalDayAgendaView.cpp" line="88"/>
        <source>Agenda</source>
        <translation>Agenda</translation>
    </message>
    <message>
        <location filename="../../app/calendar/JournalDayAgendaView.cpp" line="96"/>
        <source>Lecture du calendrier en cours</source>
        <translation>Reading the calendar</translation>
    </message>
    <message>
        <location filename="../../app/calendar/JournalDayAgendaView.cpp" line="103"/>
        <source>%1 à trancher</source>
        <translation>%1 to decide</translation>
    </message>
    <message>
        <location filename="../../app/calendar/JournalDayAgendaView.cpp" line="119"/>
        <source>Nouvel événement</source>
        <translation>New event</translation>
    </message>
    <message>
        <location filename="../../app/calendar/JournalDayAgendaView.cpp" line="27"/>
        <source>Aucun événement ce jour-là.</source>
        <translation>No event that day.</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/calendar/JournalDayAgendaView.cpp" line="114"/>
        <source>%n illisible(s)</source>
        <translation>
            <numerusform>%n unreadable</numerusform>
            <numerusform>%n unreadable</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::JournalDayMarkers</name>
    <message>
        <location filename="../../app/journal/JournalCalendarView.cpp" line="48"/>
        <source>Souvenir et événement ce jour-là</source>
        <translation>Memory and event that day</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalCalendarView.cpp" line="50"/>
        <source>Souvenir ce jour-là</source>
        <translation>Memory that day</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalCalendarView.cpp" line="52"/>
        <source>Événement ce jour-là</source>
        <translation>Event that day</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalCalendarView.cpp" line="53"/>
        <source>Aucun souvenir</source>
        <translation>No memory</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalDraftRow</name>
    <message>
        <location filename="../../app/library/JournalDraftRow.cpp" line="117"/>
        <source>Reprendre un brouillon</source>
        <translation>Resume a draft</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalDraftRow.cpp" line="119"/>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalDraftRow.cpp" line="122"/>
        <source>Modifié le </source>
        <translation>Modified on </translation>
    </message>
</context>
<context>
    <name>brivalen::JournalEditorModePicker</name>
    <message>
        <location filename="../../app/editor/JournalEditorModePicker.cpp" line="78"/>
        <source>Mode d’édition</source>
        <translation>Editing mode</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalEditorModePicker.cpp" line="79"/>
        <source>Visuel</source>
        <translation>Visual</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalEditorModePicker.cpp" line="80"/>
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
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="189"/>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="190"/>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="191"/>
        <source>Plus</source>
        <translation>More</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="195"/>
        <source>Partager ce souvenir</source>
        <translation>Share this memory</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="200"/>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="720"/>
        <source>Mettre à la corbeille</source>
        <translation>Move to Trash</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="206"/>
        <source>Modifier</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="298"/>
        <source>Ce souvenir n&apos;a pas pu être lu. Le fichier est conservé ; vérifiez le coffre et la synchronisation.</source>
        <translation>This memory could not be read. The file is kept; check the vault and the sync.</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="358"/>
        <source>Une version plus récente est disponible. Revenez à la bibliothèque pour la consulter.</source>
        <translation>A newer version is available. Go back to the library to see it.</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="381"/>
        <source>Dans la corbeille</source>
        <translation>In the Trash</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="384"/>
        <source>Restaurer</source>
        <translation>Restore</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="401"/>
        <source>Modifié le %1</source>
        <translation>Edited on %1</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="411"/>
        <source>Ouvrir le tableau blanc</source>
        <translation>Open the whiteboard</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="467"/>
        <source>Transcription horodatée</source>
        <translation>Timed transcript</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="535"/>
        <source>Photo du souvenir</source>
        <translation>Memory photo</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="543"/>
        <source>Photo %1 sur %2</source>
        <translation>Photo %1 of %2</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="562"/>
        <source>Tag %1</source>
        <translation>Tag %1</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="567"/>
        <source>Collection %1</source>
        <translation>Collection %1</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="587"/>
        <source>%1 versions modifiées séparément</source>
        <translation>%1 versions edited separately</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="590"/>
        <source>Deux appareils ont modifié ce souvenir chacun de leur côté. Rien n&apos;a été perdu : comparez-les, puis gardez celle qui compte.</source>
        <translation>Two devices each edited this memory on their own. Nothing was lost: compare them, then keep the one that matters.</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="599"/>
        <source>Comparer les versions</source>
        <translation>Compare versions</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="611"/>
        <source>Conserver celle-ci</source>
        <translation>Keep this one</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="695"/>
        <source>Le changement n&apos;a pas pu être enregistré. Le souvenir et ses versions sont conservés ; réessayez.</source>
        <translation>The change could not be saved. The memory and its versions are kept; try again.</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="715"/>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="716"/>
        <source>Mettre ce souvenir à la corbeille ?</source>
        <translation>Move this memory to the Trash?</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="718"/>
        <source>Cette version pourra être restaurée depuis la corbeille. Les autres versions éventuelles sont conservées.</source>
        <translation>This version can be restored from the Trash. Any other versions are kept.</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="722"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryDetailView.cpp" line="758"/>
        <source>Ce souvenir n&apos;a pas pu être préparé pour le partage. Réessayez.</source>
        <translation>This memory could not be prepared for sharing. Try again.</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalEntryLinkDelegate</name>
    <message>
        <location filename="../../app/journal/JournalEntryList.cpp" line="354"/>
        <source>Souvenir illisible</source>
        <translation>Unreadable memory</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryList.cpp" line="392"/>
        <source>Entrée audio</source>
        <translation>Audio entry</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryList.cpp" line="395"/>
        <location filename="../../app/journal/JournalEntryList.cpp" line="419"/>
        <source>Note manuscrite</source>
        <translation>Handwritten note</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryList.cpp" line="400"/>
        <source>Photo du souvenir</source>
        <translation>Memory photo</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryList.cpp" line="417"/>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalBrowsing.cpp" line="36"/>
        <source>Version %1 sur %2</source>
        <translation>Version %1 of %2</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryList.cpp" line="448"/>
        <source>Modifiée le %1</source>
        <translation>Edited on %1</translation>
    </message>
    <message>
        <location filename="../../app/journal/JournalEntryList.cpp" line="499"/>
        <source>À venir</source>
        <translation>Upcoming</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/journal/JournalEntryList.cpp" line="415"/>
        <source>%n photos</source>
        <translation>
            <numerusform>%n photo</numerusform>
            <numerusform>%n photos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::JournalEntryListModel</name>
    <message>
        <location filename="../../app/journal/JournalEntryList.cpp" line="232"/>
        <source>Souvenir illisible</source>
        <translation>Unreadable memory</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalHandwritingPreview</name>
    <message>
        <location filename="../../app/kit/JournalHandwritingPreview.cpp" line="45"/>
        <source>Note manuscrite</source>
        <translation>Handwritten note</translation>
    </message>
    <message>
        <location filename="../../app/kit/JournalHandwritingPreview.cpp" line="63"/>
        <source>Note manuscrite illisible</source>
        <translation>Unreadable handwritten note</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalHandwritingView</name>
    <message>
        <location filename="../../app/media/JournalHandwritingView.cpp" line="27"/>
        <source>Note manuscrite</source>
        <translation>Handwritten note</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalHandwritingView.cpp" line="44"/>
        <source>Note manuscrite illisible</source>
        <translation>Unreadable handwritten note</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalHandwritingView.cpp" line="56"/>
        <source>Cette note manuscrite est trop volumineuse. Retirez quelques traits.</source>
        <translation>This handwritten note is too large. Remove a few strokes.</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalHandwritingView.cpp" line="64"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalHandwritingView.cpp" line="68"/>
        <source>Terminé</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalKnowledgeEditor</name>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeEditor.cpp" line="39"/>
        <source>Projet</source>
        <translation>Project</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeEditor.cpp" line="40"/>
        <source>Favori</source>
        <translation>Favourite</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeEditor.cpp" line="42"/>
        <location filename="../../app/workspace/JournalKnowledgeEditor.cpp" line="63"/>
        <source>Échéance</source>
        <translation>Due</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeEditor.cpp" line="44"/>
        <location filename="../../app/workspace/JournalKnowledgeEditor.cpp" line="63"/>
        <source>À revoir le</source>
        <translation>To review on</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeEditor.cpp" line="46"/>
        <source>Dernière revue</source>
        <translation>Last review</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeEditor.cpp" line="49"/>
        <source>Propriétés de la note</source>
        <translation>Note properties</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeEditor.cpp" line="52"/>
        <source>Aucun</source>
        <translation>None</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeEditor.cpp" line="65"/>
        <source>Marquer comme revu</source>
        <translation>Mark as reviewed</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeEditor.cpp" line="70"/>
        <source>Statut</source>
        <translation>Status</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeEditor.cpp" line="73"/>
        <source>Adresse de la source</source>
        <translation>Source address</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeEditor.cpp" line="83"/>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalKnowledgeTools</name>
    <message>
        <location filename="../../app/compose/JournalKnowledgeTools.cpp" line="116"/>
        <source>Ouvrir le tableau blanc</source>
        <translation>Open the whiteboard</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalKnowledgeTools.cpp" line="122"/>
        <source>Ouvrir la source</source>
        <translation>Open the source</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalKnowledgeTools.cpp" line="132"/>
        <source>Capturer la page Web</source>
        <translation>Clip the web page</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalKnowledgeTools.cpp" line="139"/>
        <source>Modifier la vue</source>
        <translation>Edit the view</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalKnowledgeWorkspaceModel</name>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeWorkspaceModel.cpp" line="215"/>
        <source>La note est ouverte dans l’éditeur. Fermez-la, puis changez son statut.</source>
        <translation>The note is open in the editor. Close it, then change its status.</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalKnowledgeWorkspaceView</name>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeWorkspaceView.cpp" line="152"/>
        <source>Espace de travail</source>
        <translation>Workspace</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeWorkspaceView.cpp" line="170"/>
        <location filename="../../app/workspace/JournalKnowledgeWorkspaceView.cpp" line="172"/>
        <location filename="../../app/workspace/JournalKnowledgeWorkspaceView.cpp" line="837"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeWorkspaceView.cpp" line="173"/>
        <source>Enregistrer une vue</source>
        <translation>Save a view</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeWorkspaceView.cpp" line="153"/>
        <source>Vue</source>
        <translation>View</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeWorkspaceView.cpp" line="154"/>
        <source>Rechercher dans les notes</source>
        <translation>Search the notes</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeWorkspaceView.cpp" line="155"/>
        <source>Recherche par le sens</source>
        <translation>Search by meaning</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeWorkspaceView.cpp" line="156"/>
        <source>Assistance locale</source>
        <translation>Local assistance</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeWorkspaceView.cpp" line="157"/>
        <source>Préparation de la recherche locale…</source>
        <translation>Preparing the local search…</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeWorkspaceView.cpp" line="159"/>
        <source>Le modèle de recherche par le sens est indisponible pour cette langue.</source>
        <translation>The search-by-meaning model is unavailable for this language.</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeWorkspaceView.cpp" line="160"/>
        <source>Toutes les vues</source>
        <translation>All views</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeWorkspaceView.cpp" line="161"/>
        <source>Présentation</source>
        <translation>Layout</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeWorkspaceView.cpp" line="165"/>
        <source>Aucune note</source>
        <translation>No note</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeWorkspaceView.cpp" line="169"/>
        <source>Les tâches du serveur s’affichent dans le calendrier.</source>
        <translation>The server&apos;s tasks are shown in the calendar.</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeWorkspaceView.cpp" line="171"/>
        <source>Ouvrir une note</source>
        <translation>Open a Note</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeWorkspaceView.cpp" line="597"/>
        <source>Souvenirs vocaux</source>
        <translation>Voice memories</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeWorkspaceView.cpp" line="618"/>
        <source>Ouvrir le passage source</source>
        <translation>Open the source passage</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeWorkspaceView.cpp" line="621"/>
        <source>Modifier</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeWorkspaceView.cpp" line="625"/>
        <source>Aperçu</source>
        <translation>Preview</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeWorkspaceView.cpp" line="635"/>
        <source>Titre</source>
        <translation>Title</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeWorkspaceView.cpp" line="635"/>
        <source>Statut</source>
        <translation>Status</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeWorkspaceView.cpp" line="635"/>
        <source>Échéance</source>
        <translation>Due</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalKnowledgeWorkspaceView.cpp" line="833"/>
        <source>Le statut n’a pas pu être modifié.</source>
        <translation>The status could not be changed.</translation>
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
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="55"/>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="290"/>
        <source>Styles de paragraphe</source>
        <translation>Paragraph styles</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="61"/>
        <source>Paragraphe</source>
        <translation>Paragraph</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="161"/>
        <source>Titre %1</source>
        <translation>Heading %1</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="68"/>
        <source>Gras</source>
        <translation>Bold</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="75"/>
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
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="100"/>
        <source>Cocher ou décocher</source>
        <translation>Check or uncheck</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="102"/>
        <source>Augmenter le retrait</source>
        <translation>Increase indentation</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="103"/>
        <source>Diminuer le retrait</source>
        <translation>Decrease indentation</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="107"/>
        <source>Insérer ou mettre en forme</source>
        <translation>Insert or format</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="110"/>
        <source>Texte barré</source>
        <translation>Strikethrough</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="111"/>
        <source>Citation</source>
        <translation>Quote</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="112"/>
        <source>Code en ligne</source>
        <translation>Inline code</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="113"/>
        <source>Bloc de code</source>
        <translation>Code block</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="114"/>
        <source>Lien</source>
        <translation>Link</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="115"/>
        <source>Lien de référence</source>
        <translation>Reference link</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="117"/>
        <source>Image Markdown</source>
        <translation>Markdown image</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="119"/>
        <source>Tableau</source>
        <translation>Table</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="121"/>
        <source>Séparateur</source>
        <translation>Divider</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="122"/>
        <source>Saut de ligne</source>
        <translation>Line break</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="123"/>
        <source>Échapper les caractères Markdown</source>
        <translation>Escape Markdown characters</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="128"/>
        <source>Annuler la modification</source>
        <translation>Undo the change</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="131"/>
        <source>Rétablir la modification</source>
        <translation>Redo the change</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="135"/>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="303"/>
        <source>Aperçu Markdown</source>
        <translation>Markdown preview</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="140"/>
        <source>Aide Markdown</source>
        <translation>Markdown help</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="190"/>
        <source>Photo du souvenir</source>
        <translation>Memory photo</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="193"/>
        <source>Image distante</source>
        <translation>Remote image</translation>
    </message>
    <message>
        <location filename="../../app/editor/JournalMarkdownToolbar.cpp" line="303"/>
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
    <name>brivalen::JournalNotePicker</name>
    <message>
        <location filename="../../app/workspace/JournalNotePicker.cpp" line="29"/>
        <source>Ouvrir une note</source>
        <translation>Open a Note</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalNotePicker.cpp" line="29"/>
        <source>Lier une note</source>
        <translation>Link a note</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalNotePicker.cpp" line="32"/>
        <source>Rechercher dans les notes</source>
        <translation>Search the notes</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalNotePicker.cpp" line="42"/>
        <source>Ouvrir</source>
        <translation>Open</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalNotePicker.cpp" line="42"/>
        <source>Lier</source>
        <translation>Link</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalNoteRelationsView</name>
    <message>
        <location filename="../../app/workspace/JournalNoteRelationsView.cpp" line="66"/>
        <source>Notes liées</source>
        <translation>Linked notes</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalNoteRelationsView.cpp" line="81"/>
        <source>Notes qui citent cette page</source>
        <translation>Notes citing this page</translation>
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
        <location filename="../../app/library/LibrarySheets.cpp" line="401"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="266"/>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="266"/>
        <source>Aucun tag</source>
        <translation>No tag</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="267"/>
        <source>Collections</source>
        <translation>Collections</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="268"/>
        <source>Aucune collection</source>
        <translation>No collection</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="269"/>
        <location filename="../../app/library/LibrarySheets.cpp" line="364"/>
        <source>Les pages sont conservées.</source>
        <translation>The pages are kept.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="273"/>
        <source>Coffre verrouillé</source>
        <translation>Vault locked</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="302"/>
        <location filename="../../app/library/LibrarySheets.cpp" line="319"/>
        <source>Renommer</source>
        <translation>Rename</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="304"/>
        <location filename="../../app/library/LibrarySheets.cpp" line="363"/>
        <location filename="../../app/library/LibrarySheets.cpp" line="369"/>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="329"/>
        <location filename="../../app/library/LibrarySheets.cpp" line="330"/>
        <source>Nom</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="334"/>
        <location filename="../../app/library/LibrarySheets.cpp" line="371"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="335"/>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="395"/>
        <source>Opération impossible</source>
        <translation>Operation not possible</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="396"/>
        <source>Le changement n&apos;a pas pu être enregistré. Le souvenir et ses versions sont conservés ; réessayez.</source>
        <translation>The change could not be saved. The memory and its versions are kept; try again.</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalPDFDocument</name>
    <message>
        <location filename="../../app/kit/JournalPDFDocument.cpp" line="96"/>
        <source>Document PDF</source>
        <translation>PDF document</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalPDFMarkupView</name>
    <message>
        <location filename="../../app/media/JournalPDFMarkupView.cpp" line="71"/>
        <source>Ce PDF ne peut pas être affiché.</source>
        <translation>This PDF cannot be shown.</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalPDFMarkupView.cpp" line="77"/>
        <source>Annotations PDF</source>
        <translation>PDF annotations</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalPDFMarkupView.cpp" line="96"/>
        <source>Annoter la sélection ou la page</source>
        <translation>Annotate the selection or the page</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalPDFMarkupView.cpp" line="115"/>
        <source>Commentaire de l’annotation</source>
        <translation>Annotation comment</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalPDFMarkupView.cpp" line="121"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalPDFMarkupView.cpp" line="125"/>
        <source>Enregistrer l’annotation</source>
        <translation>Save the annotation</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalPDFMarkupView.cpp" line="132"/>
        <source>La note n’a pas pu être enregistrée.</source>
        <translation>The note could not be saved.</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalPDFMarkupView.cpp" line="214"/>
        <location filename="../../app/media/JournalPDFMarkupView.cpp" line="253"/>
        <source>Page %1</source>
        <translation>Page %1</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalPDFMarkupView.cpp" line="241"/>
        <source>Document PDF</source>
        <translation>PDF document</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalPDFMarkupView.cpp" line="294"/>
        <source>Annotation PDF</source>
        <translation>PDF annotation</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalPDFMarkupView.cpp" line="297"/>
        <source>Passage source</source>
        <translation>Source passage</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalPhotoCell</name>
    <message>
        <location filename="../../app/compose/JournalPhotoStrip.cpp" line="155"/>
        <source>Photo %1 sur %2</source>
        <translation>Photo %1 of %2</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalPhotoStrip.cpp" line="170"/>
        <source>Insérer dans le texte</source>
        <translation>Insert in the text</translation>
    </message>
    <message>
        <location filename="../../app/compose/JournalPhotoStrip.cpp" line="172"/>
        <source>Retirer la photo</source>
        <translation>Remove the photo</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalPhotoStrip</name>
    <message>
        <location filename="../../app/compose/JournalPhotoStrip.cpp" line="41"/>
        <location filename="../../app/compose/JournalPhotoStrip.cpp" line="42"/>
        <source>Photos</source>
        <translation>Photos</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalPlaceEditor</name>
    <message>
        <location filename="../../app/media/JournalPlaceEditor.cpp" line="49"/>
        <source>Lieu du souvenir</source>
        <translation>Place of the memory</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalPlaceEditor.cpp" line="61"/>
        <location filename="../../app/media/JournalPlaceEditor.cpp" line="62"/>
        <source>Nom du lieu</source>
        <translation>Place name</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalPlaceEditor.cpp" line="67"/>
        <source>Utiliser ma position actuelle</source>
        <translation>Use my current position</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalPlaceEditor.cpp" line="82"/>
        <source>Recherche de la position…</source>
        <translation>Finding the position…</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalPlaceEditor.cpp" line="87"/>
        <source>Position indisponible. Vous pouvez saisir un lieu sans partager votre position.</source>
        <translation>Position unavailable. You can enter a place without sharing your position.</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalPlaceEditor.cpp" line="100"/>
        <source>Retirer la position</source>
        <translation>Remove the position</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalPlaceEditor.cpp" line="113"/>
        <source>Retirer le lieu</source>
        <translation>Remove the place</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalPlaceEditor.cpp" line="123"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalPlaceEditor.cpp" line="126"/>
        <source>Ajouter</source>
        <translation>Add</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalPlaceEditor.cpp" line="166"/>
        <source>Position actuelle</source>
        <translation>Current position</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalQuickCapture</name>
    <message>
        <location filename="../../app/workspace/JournalQuickCapture.cpp" line="64"/>
        <source>Capture rapide</source>
        <translation>Quick Capture</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalQuickCapture.cpp" line="71"/>
        <source>Texte</source>
        <translation>Text</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalQuickCapture.cpp" line="75"/>
        <source>Coller la source</source>
        <translation>Paste the source</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalQuickCapture.cpp" line="78"/>
        <source>Capturer la page Web</source>
        <translation>Clip the web page</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalQuickCapture.cpp" line="84"/>
        <source>Ajouter des fichiers</source>
        <translation>Add files</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalQuickCapture.cpp" line="92"/>
        <source>Modèle</source>
        <translation>Template</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalQuickCapture.cpp" line="93"/>
        <source>Titre</source>
        <translation>Title</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalQuickCapture.cpp" line="95"/>
        <source>Adresse de la source</source>
        <translation>Source address</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalQuickCapture.cpp" line="102"/>
        <source>Le souvenir n’a pas pu être enregistré. Son contenu reste ici ; réessayez.</source>
        <translation>The memory could not be saved. Its content stays here; try again.</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalQuickCapture.cpp" line="108"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalQuickCapture.cpp" line="111"/>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalQuickCapture.cpp" line="203"/>
        <source>Retirer</source>
        <translation>Remove</translation>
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
    <name>brivalen::JournalResearchView</name>
    <message>
        <location filename="../../app/workspace/JournalResearchView.cpp" line="59"/>
        <location filename="../../app/workspace/JournalResearchView.cpp" line="117"/>
        <source>Assistance locale</source>
        <translation>Local assistance</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalResearchView.cpp" line="73"/>
        <source>Votre question</source>
        <translation>Your question</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalResearchView.cpp" line="76"/>
        <source>Sources à analyser</source>
        <translation>Sources to analyse</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalResearchView.cpp" line="78"/>
        <source>Sélectionnez jusqu’à 20 sources. L’analyse se fait sur cet appareil.</source>
        <translation>Select up to 20 sources. The analysis happens on this device.</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalResearchView.cpp" line="82"/>
        <source>Rechercher dans les notes</source>
        <translation>Search the notes</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalResearchView.cpp" line="108"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalResearchView.cpp" line="112"/>
        <source>Analyser les sources</source>
        <translation>Analyse the sources</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalResearchView.cpp" line="211"/>
        <source>Modifier les sources</source>
        <translation>Edit the sources</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalResearchView.cpp" line="219"/>
        <source>Suggestions de liens</source>
        <translation>Link suggestions</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalResearchView.cpp" line="222"/>
        <source>Aucun lien à proposer entre les notes sélectionnées.</source>
        <translation>No link to suggest between the selected notes.</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalResearchView.cpp" line="231"/>
        <source>Ajouter ce lien</source>
        <translation>Add this link</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalResearchView.cpp" line="243"/>
        <source>Passages pertinents</source>
        <translation>Relevant passages</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalResearchView.cpp" line="243"/>
        <source>Résumé extractif</source>
        <translation>Extractive summary</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalResearchView.cpp" line="247"/>
        <source>Aucun passage correspondant dans les sources sélectionnées.</source>
        <translation>No matching passage in the selected sources.</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalResearchView.cpp" line="268"/>
        <source>Enregistrer dans une nouvelle note</source>
        <translation>Save in a new note</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalSavedViewEditor</name>
    <message>
        <location filename="../../app/workspace/JournalSavedViewEditor.cpp" line="34"/>
        <source>Avec audio</source>
        <translation>With audio</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalSavedViewEditor.cpp" line="35"/>
        <source>Projets</source>
        <translation>Projects</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalSavedViewEditor.cpp" line="36"/>
        <source>Sans lien sortant</source>
        <translation>No outgoing link</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalSavedViewEditor.cpp" line="39"/>
        <source>Vue enregistrée</source>
        <translation>Saved view</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalSavedViewEditor.cpp" line="58"/>
        <source>Tous</source>
        <translation>All</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalSavedViewEditor.cpp" line="63"/>
        <source>Titre</source>
        <translation>Title</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalSavedViewEditor.cpp" line="64"/>
        <source>Rechercher dans les notes</source>
        <translation>Search the notes</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalSavedViewEditor.cpp" line="65"/>
        <source>Statut</source>
        <translation>Status</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalSavedViewEditor.cpp" line="66"/>
        <source>Tag</source>
        <translation>Tag</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalSavedViewEditor.cpp" line="67"/>
        <source>Collection</source>
        <translation>Collection</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalSavedViewEditor.cpp" line="68"/>
        <source>Période</source>
        <translation>Period</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalSavedViewEditor.cpp" line="74"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalSavedViewEditor.cpp" line="76"/>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalSavedViewEditor.cpp" line="145"/>
        <source>Toutes</source>
        <translation>All</translation>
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
    <name>brivalen::JournalSourcePreview</name>
    <message>
        <location filename="../../app/workspace/JournalSourcePreview.cpp" line="56"/>
        <location filename="../../app/workspace/JournalSourcePreview.cpp" line="167"/>
        <source>Passage source</source>
        <translation>Source passage</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalSourcePreview.cpp" line="79"/>
        <source>Source indisponible</source>
        <translation>Source unavailable</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalSourcePreview.cpp" line="89"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalSourcePreview.cpp" line="166"/>
        <source>Note de lecture</source>
        <translation>Reading note</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalSourcePreview.cpp" line="284"/>
        <source>Créer une note à partir de ce passage</source>
        <translation>Create a note from this passage</translation>
    </message>
    <message>
        <location filename="../../app/workspace/JournalSourcePreview.cpp" line="289"/>
        <source>La note n’a pas pu être enregistrée.</source>
        <translation>The note could not be saved.</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalStatisticsSheet</name>
    <message>
        <location filename="../../app/library/JournalStatisticsSheet.cpp" line="29"/>
        <location filename="../../app/library/JournalStatisticsSheet.cpp" line="114"/>
        <source>Votre journal</source>
        <translation>Your journal</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalStatisticsSheet.cpp" line="50"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/library/JournalStatisticsSheet.cpp" line="93"/>
        <source>État du coffre</source>
        <translation>Vault status</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalWebClipper</name>
    <message>
        <location filename="../../app/media/JournalWebClipper.cpp" line="64"/>
        <source>Capture Web</source>
        <translation>Web clip</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalWebClipper.cpp" line="88"/>
        <source>Cette page ne peut pas être ouverte. Vous pouvez conserver son adresse.</source>
        <translation>This page cannot be opened. You can keep its address.</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalWebClipper.cpp" line="90"/>
        <source>Réessayer</source>
        <translation>Try again</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalWebClipper.cpp" line="102"/>
        <source>Capturer uniquement le texte sélectionné</source>
        <translation>Clip only the selected text</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalWebClipper.cpp" line="106"/>
        <source>Joindre une image de la zone visible</source>
        <translation>Attach an image of the visible area</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalWebClipper.cpp" line="111"/>
        <source>Prévisualiser la capture</source>
        <translation>Preview the clip</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalWebClipper.cpp" line="115"/>
        <source>Aucun texte à capturer ou capture indisponible.</source>
        <translation>No text to clip, or clipping unavailable.</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalWebClipper.cpp" line="142"/>
        <source>Retour à la page</source>
        <translation>Back to the page</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalWebClipper.cpp" line="147"/>
        <source>Utiliser cette capture</source>
        <translation>Use this clip</translation>
    </message>
    <message>
        <location filename="../../app/media/JournalWebClipper.cpp" line="155"/>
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
        <location filename="../../app/editor/JournalWritingCanvasStyle.cpp" line="523"/>
        <source>Photo du souvenir</source>
        <translation>Memory photo</translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryAgendaHeader</name>
    <message>
        <location filename="../../app/library/LibraryAgendaHeader.cpp" line="144"/>
        <source>Calendrier</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryAgendaHeader.cpp" line="144"/>
        <source>Rappels</source>
        <translation>Reminders</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryAgendaHeader.cpp" line="145"/>
        <source>Reprendre un brouillon</source>
        <translation>Resume a draft</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryAgendaHeader.cpp" line="222"/>
        <source>Ouvrir</source>
        <translation>Open</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryAgendaHeader.cpp" line="222"/>
        <source>Écrire</source>
        <translation>Write</translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryColumns</name>
    <message>
        <location filename="../../app/library/LibraryColumns.cpp" line="85"/>
        <source>Déplacement en cours…</source>
        <translation>Moving…</translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryDraftsSheet</name>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="45"/>
        <source>Brouillons</source>
        <translation>Drafts</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="77"/>
        <source>Aucun brouillon</source>
        <translation>No draft</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="85"/>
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
        <location filename="../../app/services/LibraryModel.cpp" line="197"/>
        <source>%n enregistrement(s) n&apos;ont pas pu être finalisés. Ils sont conservés et seront retentés au prochain lancement.</source>
        <translation>
            <numerusform>%n recording could not be finished. It is kept and will be tried again at the next launch.</numerusform>
            <numerusform>%n recordings could not be finished. They are kept and will be tried again at the next launch.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/services/LibraryModel.cpp" line="276"/>
        <source>Une importation a été interrompue : %n fichier(s) n&apos;ont pas été importés. Importez-les de nouveau depuis leur emplacement.</source>
        <translation>
            <numerusform>An import was interrupted: %n file was not imported. Import it again from where it is.</numerusform>
            <numerusform>An import was interrupted: %n files were not imported. Import them again from where they are.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../app/services/LibraryModel.cpp" line="228"/>
        <source>Le coffre n&apos;a pas pu être lu : %1</source>
        <translation>The vault could not be read: %1</translation>
    </message>
    <message>
        <location filename="../../app/services/LibraryModel.cpp" line="423"/>
        <source>Modification impossible : %1</source>
        <translation>Cannot edit: %1</translation>
    </message>
    <message>
        <location filename="../../app/services/LibraryModel.cpp" line="444"/>
        <source>Suppression impossible : %1</source>
        <translation>Cannot delete: %1</translation>
    </message>
    <message>
        <location filename="../../app/services/LibraryModel.cpp" line="475"/>
        <source>L&apos;enregistrement n&apos;a pas pu être finalisé : %1. Il est conservé et sera retenté au prochain lancement.</source>
        <translation>The recording could not be finished: %1. It is kept and will be tried again at the next launch.</translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryPageActions</name>
    <message>
        <location filename="../../app/library/LibraryPageActions.cpp" line="566"/>
        <source>Le dossier n’a pas pu être modifié. Les pages sont conservées.</source>
        <translation>The folder could not be changed. The pages are kept.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageActions.cpp" line="576"/>
        <source>Dossier supprimé, pages conservées.</source>
        <translation>Folder deleted, pages kept.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageActions.cpp" line="250"/>
        <source>Le déplacement n&apos;a pas pu être enregistré. La page est conservée ; vérifiez le dossier de destination et réessayez.</source>
        <translation>The move could not be saved. The page is kept; check the destination folder and try again.</translation>
    </message>
    <message>
        <source>Une page concernée est ouverte dans l&apos;éditeur, qui enregistrerait par-dessus ce changement. Fermez-la, puis recommencez.</source>
        <translation>A page this change concerns is open in the editor, which would save over it. Close it, then try again.</translation>
    </message>
    <message>
        <source>Une entrée du journal concernée est ouverte dans l&apos;éditeur, qui enregistrerait par-dessus ce changement. Fermez-la, puis recommencez.</source>
        <translation>A journal entry this change concerns is open in the editor, which would save over it. Close it, then try again.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageActions.cpp" line="280"/>
        <location filename="../../app/library/LibraryPageActions.cpp" line="396"/>
        <source>Déplacé dans le dossier choisi.</source>
        <translation>Moved to the chosen folder.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageActions.cpp" line="307"/>
        <location filename="../../app/library/LibraryPageActions.cpp" line="753"/>
        <source>Annulation impossible : le document ou sa destination a changé.</source>
        <translation>Cannot undo: the document or its destination has changed.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageActions.cpp" line="26"/>
        <source>Le changement n&apos;a pas pu être enregistré. Le souvenir et ses versions sont conservés ; réessayez.</source>
        <translation>The change could not be saved. The memory and its versions are kept; try again.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageActions.cpp" line="381"/>
        <source>Le déplacement n&apos;a pas pu être enregistré. Les pages sont conservées ; vérifiez le dossier de destination et réessayez.</source>
        <translation>The move could not be saved. The pages are kept; check the destination folder and try again.</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/library/LibraryPageActions.cpp" line="447"/>
        <source>%n mis à la corbeille</source>
        <translation>
            <numerusform>%n moved to the Trash</numerusform>
            <numerusform>%n moved to the Trash</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageActions.cpp" line="500"/>
        <source>Choisissez un nom court pour ce dossier.</source>
        <translation>Choose a short name for this folder.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageActions.cpp" line="504"/>
        <source>Le dossier n’a pas pu être créé. Réessayez.</source>
        <translation>The folder could not be created. Try again.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageActions.cpp" line="536"/>
        <source>Le dossier n’a pas pu être renommé. Vérifiez son nom et réessayez.</source>
        <translation>The folder could not be renamed. Check its name and try again.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryPageActions.cpp" line="719"/>
        <source>Page classée, dossier inchangé.</source>
        <translation>Page filed, folder unchanged.</translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryPlacesSheet</name>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="536"/>
        <location filename="../../app/library/LibrarySheets.cpp" line="567"/>
        <source>Lieux</source>
        <translation>Places</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="583"/>
        <source>Aucun lieu pour l’instant</source>
        <translation>No places yet</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="584"/>
        <source>Les lieux de vos entrées et de vos souvenirs vocaux apparaîtront ici.</source>
        <translation>The places of your entries and voice memories will appear here.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySheets.cpp" line="608"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>brivalen::LibrarySidebarView</name>
    <message>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="308"/>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="310"/>
        <source>Reprendre un brouillon</source>
        <translation>Resume a draft</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="345"/>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="412"/>
        <source>Barre latérale</source>
        <translation>Sidebar</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="383"/>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="387"/>
        <source>Corbeille</source>
        <translation>Trash</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="385"/>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="388"/>
        <source>Réglages</source>
        <translation>Settings</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="421"/>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="669"/>
        <source>Nouvelle page</source>
        <translation>New Page</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="429"/>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="678"/>
        <source>Nouveau dossier</source>
        <translation>New folder</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="435"/>
        <source>Ajouter un tag</source>
        <translation>Add a tag</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="438"/>
        <source>Ajouter une collection</source>
        <translation>Add a collection</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="446"/>
        <source>Options du dossier</source>
        <translation>Folder options</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="448"/>
        <source>Options de la page</source>
        <translation>Page options</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="686"/>
        <source>Renommer le dossier</source>
        <translation>Rename the folder</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="697"/>
        <source>Supprimer le dossier</source>
        <translation>Delete folder</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="702"/>
        <source>Déplacer le dossier</source>
        <translation>Move the folder</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="733"/>
        <source>Les modifications de calendrier en attente ne peuvent pas être lues : rien ne peut être créé pour l’instant.</source>
        <translation>The pending calendar changes cannot be read: nothing can be created for now.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="736"/>
        <source>Pour créer un événement, ajoutez d’abord un compte de calendrier dans les Réglages, rubrique Calendriers.</source>
        <translation>To create an event, first add a calendar account in Settings, under Calendars.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibrarySidebarView.cpp" line="739"/>
        <source>Pour créer un rappel, ajoutez d’abord un compte de calendrier qui accepte les tâches dans les Réglages, rubrique Calendriers.</source>
        <translation>To create a reminder, first add a calendar account that accepts tasks in Settings, under Calendars.</translation>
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
        <location filename="../../app/library/LibraryTimelineView.cpp" line="79"/>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="198"/>
        <source>Rechercher partout</source>
        <translation>Search Everywhere</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="120"/>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="199"/>
        <source>Souvenirs</source>
        <translation>Memories</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="334"/>
        <source>Aucune page</source>
        <translation>No page</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="370"/>
        <source>Afficher</source>
        <translation>Show</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="383"/>
        <source>Période</source>
        <translation>Period</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="401"/>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="401"/>
        <source>Collections</source>
        <translation>Collections</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="406"/>
        <source>Aucune note</source>
        <translation>No note</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="421"/>
        <source>Enregistrer une vue</source>
        <translation>Save a view</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="427"/>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="475"/>
        <source>Tout effacer</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="469"/>
        <source>Voix</source>
        <translation>Voice</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="469"/>
        <source>Écrits</source>
        <translation>Writings</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="509"/>
        <source>Classez vos documents en dossiers.</source>
        <translation>File your documents in folders.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="517"/>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="551"/>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="552"/>
        <source>Nouvelle page</source>
        <translation>New Page</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="564"/>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="565"/>
        <source>Nouveau dossier</source>
        <translation>New folder</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="617"/>
        <source>Aucun souvenir pour ce tag</source>
        <translation>No memories for this tag</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryTimelineView.cpp" line="621"/>
        <source>Cliquez de nouveau sur le tag pour tout afficher.</source>
        <translation>Click the tag again to show everything.</translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryToolbar</name>
    <message>
        <location filename="../../app/library/LibraryToolbar.cpp" line="154"/>
        <source>Synchronisation en cours</source>
        <translation>Syncing</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryToolbar.cpp" line="162"/>
        <source>Synchronisation</source>
        <translation>Sync</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryToolbar.cpp" line="167"/>
        <location filename="../../app/library/LibraryToolbar.cpp" line="168"/>
        <source>Plus</source>
        <translation>More</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryToolbar.cpp" line="184"/>
        <location filename="../../app/library/LibraryToolbar.cpp" line="185"/>
        <location filename="../../app/library/LibraryToolbar.cpp" line="186"/>
        <source>Filtrer</source>
        <translation>Filter</translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryView</name>
    <message>
        <location filename="../../app/library/LibraryView.cpp" line="321"/>
        <location filename="../../app/library/LibraryView.cpp" line="485"/>
        <source>Annuler</source>
        <translation>Undo</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryView.cpp" line="322"/>
        <location filename="../../app/library/LibraryView.cpp" line="323"/>
        <location filename="../../app/library/LibraryView.cpp" line="448"/>
        <location filename="../../app/library/LibraryView.cpp" line="464"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryView.cpp" line="445"/>
        <source>Opération impossible</source>
        <translation>Operation not possible</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryView.cpp" line="460"/>
        <source>Note indisponible</source>
        <translation>Note unavailable</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryView.cpp" line="461"/>
        <source>La note liée est absente, illisible ou verrouillée.</source>
        <translation>The linked note is missing, unreadable or locked.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryView.cpp" line="477"/>
        <source>Supprimer le dossier en conservant les pages ?</source>
        <translation>Delete the folder and keep its pages?</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryView.cpp" line="478"/>
        <source>Les pages et les sous-dossiers remontent dans le dossier parent. Aucun contenu de page n’est supprimé.</source>
        <translation>The pages and subfolders move up into the parent folder. No page content is deleted.</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryView.cpp" line="483"/>
        <source>Supprimer le dossier</source>
        <translation>Delete folder</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryView.cpp" line="634"/>
        <source>Importer des fichiers audio</source>
        <translation>Import audio files</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryView.cpp" line="638"/>
        <source>Fichiers audio (*.m4a *.mp3 *.wav *.aac *.aif *.aiff *.caf *.flac *.ogg *.opus)</source>
        <translation>Audio files (*.m4a *.mp3 *.wav *.aac *.aif *.aiff *.caf *.flac *.ogg *.opus)</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryView.cpp" line="640"/>
        <source>Tous les fichiers (*)</source>
        <translation>All files (*)</translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryWindowModel</name>
    <message>
        <location filename="../../app/library/LibraryWindowModel.cpp" line="102"/>
        <location filename="../../app/library/LibraryWindowModel.cpp" line="106"/>
        <source>Sur cet appareil</source>
        <translation>On this device</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryWindowModel.cpp" line="109"/>
        <source>En attente de sauvegarde</source>
        <translation>Waiting for backup</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryWindowModel.cpp" line="110"/>
        <source>Nextcloud à jour</source>
        <translation>Nextcloud up to date</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryWindowModel.cpp" line="113"/>
        <source>Synchronisation en cours…</source>
        <translation>Syncing…</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryWindowModel.cpp" line="115"/>
        <source>Reconnexion nécessaire</source>
        <translation>Reconnection needed</translation>
    </message>
    <message>
        <location filename="../../app/library/LibraryWindowModel.cpp" line="117"/>
        <source>Enregistré sur cet ordinateur · Envoi à réessayer</source>
        <translation>Saved on this computer · Upload to retry</translation>
    </message>
</context>
<context>
    <name>brivalen::MacCameraController</name>
    <message>
        <location filename="../../app/media/JournalCameraView.cpp" line="44"/>
        <source>La caméra n’est pas disponible sur cet appareil.</source>
        <translation>The camera is not available on this device.</translation>
    </message>
</context>
<context>
    <name>brivalen::MacDrawingToolbar</name>
    <message>
        <location filename="../../app/media/MacDrawingToolbar.cpp" line="49"/>
        <source>Outil</source>
        <translation>Tool</translation>
    </message>
    <message>
        <location filename="../../app/media/MacDrawingToolbar.cpp" line="56"/>
        <source>Stylo</source>
        <translation>Pen</translation>
    </message>
    <message>
        <location filename="../../app/media/MacDrawingToolbar.cpp" line="57"/>
        <source>Gomme</source>
        <translation>Eraser</translation>
    </message>
    <message>
        <location filename="../../app/media/MacDrawingToolbar.cpp" line="76"/>
        <location filename="../../app/media/MacDrawingToolbar.cpp" line="77"/>
        <location filename="../../app/media/MacDrawingToolbar.cpp" line="79"/>
        <source>Couleur</source>
        <translation>Colour</translation>
    </message>
    <message>
        <location filename="../../app/media/MacDrawingToolbar.cpp" line="88"/>
        <source>Épaisseur</source>
        <translation>Thickness</translation>
    </message>
    <message>
        <location filename="../../app/media/MacDrawingToolbar.cpp" line="105"/>
        <source>Annuler la modification</source>
        <translation>Undo the change</translation>
    </message>
    <message>
        <location filename="../../app/media/MacDrawingToolbar.cpp" line="109"/>
        <source>Rétablir la modification</source>
        <translation>Redo the change</translation>
    </message>
    <message>
        <location filename="../../app/media/MacDrawingToolbar.cpp" line="113"/>
        <location filename="../../app/media/MacDrawingToolbar.cpp" line="142"/>
        <source>Effacer</source>
        <translation>Clear</translation>
    </message>
    <message>
        <location filename="../../app/media/MacDrawingToolbar.cpp" line="137"/>
        <location filename="../../app/media/MacDrawingToolbar.cpp" line="138"/>
        <source>Effacer le dessin ?</source>
        <translation>Clear the drawing?</translation>
    </message>
    <message>
        <location filename="../../app/media/MacDrawingToolbar.cpp" line="143"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>brivalen::MacDrawingView</name>
    <message>
        <location filename="../../app/media/MacDrawingView.cpp" line="51"/>
        <source>Zone de dessin manuscrit</source>
        <translation>Handwriting area</translation>
    </message>
    <message>
        <location filename="../../app/media/MacDrawingView.cpp" line="82"/>
        <source>Dessin</source>
        <translation>Drawing</translation>
    </message>
</context>
<context>
    <name>brivalen::MacJournalHelpView</name>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="81"/>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="87"/>
        <source>Aide Brivalen</source>
        <translation>Brivalen Help</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="89"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="101"/>
        <source>Écriture</source>
        <translation>Writing</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="103"/>
        <source>Entrée du journal : une note pour une date. Page : une note libre dans un dossier.</source>
        <translation>Journal entry: a note for a date. Page: a free note in a folder.</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="106"/>
        <source>Ctrl+N : nouvelle entrée · Maj+Ctrl+N : nouvelle page · Ctrl+S : enregistrer</source>
        <translation>Ctrl+N: new entry · Shift+Ctrl+N: new page · Ctrl+S: save</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="108"/>
        <source>Visuel et Markdown brut modifient le même texte. Les tableaux, listes et liens restent des éléments Markdown standard.</source>
        <translation>Visual and raw Markdown edit the same text. Tables, lists and links stay standard Markdown.</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="111"/>
        <source>Dossiers</source>
        <translation>Folders</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="112"/>
        <source>Déposez une page sur un dossier pour la déplacer. Déposez-la sur un tag ou une collection pour la classer sans la déplacer.</source>
        <translation>Drop a page on a folder to move it. Drop it on a tag or a collection to file it without moving it.</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="114"/>
        <source>Les tags sont des mots-clés. Les collections regroupent des pages de plusieurs dossiers.</source>
        <translation>Tags are keywords. Collections gather pages from several folders.</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="117"/>
        <source>Brouillons</source>
        <translation>Drafts</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="118"/>
        <source>Les brouillons restent sur cet ordinateur. Enregistrez la note pour l’ajouter à la bibliothèque et à la synchronisation.</source>
        <translation>Drafts stay on this computer. Save the note to add it to the library and to the sync.</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="121"/>
        <source>Synchronisation Nextcloud</source>
        <translation>Nextcloud sync</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="122"/>
        <source>Enregistré sur cet ordinateur ne signifie pas encore synchronisé. L’état Nextcloud indique si l’envoi est terminé ou s’il attend une connexion.</source>
        <translation>Saved on this computer does not yet mean synced. The Nextcloud status says whether the upload is done or waits for a connection.</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="125"/>
        <source>En cas d’erreur, ouvrez Synchronisation dans Réglages pour connaître la raison et réessayer. Le texte conservé sur cet ordinateur reste disponible.</source>
        <translation>If something fails, open Sync in Settings to see why and try again. The text kept on this computer stays available.</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="129"/>
        <source>Verrouillage</source>
        <translation>Lock</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="130"/>
        <source>Le verrouillage protège l’accès à l’application avec l’empreinte digitale ou le mot de passe de cet ordinateur. Les fichiers du coffre, eux, sont en clair : lisibles par qui accède au dossier ou au Nextcloud.</source>
        <translation>The lock protects access to the application with the fingerprint or the password of this computer. The vault&apos;s files are plain: readable by anyone who reaches the folder or the Nextcloud.</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="135"/>
        <source>Importer et exporter</source>
        <translation>Import and export</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="136"/>
        <source>Le menu Fichier permet d’importer des notes Markdown et des images locales, ou des audios. L’export produit une copie en clair, lisible sans Brivalen.</source>
        <translation>The File menu imports Markdown notes with local images, or audio. The export makes a plain copy, readable without Brivalen.</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="140"/>
        <source>Corbeille</source>
        <translation>Trash</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="141"/>
        <source>Les entrées du journal restent dans la corbeille sans limite de temps. Les anciens mémos vocaux y restent 30 jours.</source>
        <translation>Journal entries stay in the trash without a time limit. Old voice memos stay there for 30 days.</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="144"/>
        <source>À propos</source>
        <translation>About</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="148"/>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <location filename="../../app/settings/MacJournalHelpView.cpp" line="149"/>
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
        <location filename="../../app/settings/SettingsView.cpp" line="120"/>
        <location filename="../../app/settings/SettingsView.cpp" line="192"/>
        <source>Réglages</source>
        <translation>Settings</translation>
    </message>
</context>
<context>
    <name>brivalen::MarkdownImportView</name>
    <message>
        <location filename="../../app/transfer/MarkdownImportSession.cpp" line="1"/>
        <source>L’import a été arrêté.</source>
        <translation>The import was stopped.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="46"/>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="127"/>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="135"/>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="139"/>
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
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="196"/>
        <source>Préparer l’import</source>
        <translation>Prepare Import</translation>
    </message>
    <message>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="128"/>
        <source>Importer des fichiers Markdown ou un dossier entier ?</source>
        <translation>Import Markdown files or a whole folder?</translation>
    </message>
    <message>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="130"/>
        <source>Des fichiers…</source>
        <translation>Files…</translation>
    </message>
    <message>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="131"/>
        <source>Un dossier…</source>
        <translation>A Folder…</translation>
    </message>
    <message>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="132"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="136"/>
        <source>Notes Markdown (*.md *.markdown *.MD)</source>
        <translation>Markdown notes (*.md *.markdown *.MD)</translation>
    </message>
    <message>
        <location filename="../../app/transfer/MarkdownImportSession.cpp" line="69"/>
        <source>Importez au maximum 1 000 notes à la fois.</source>
        <translation>Import at most 1,000 notes at a time.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/MarkdownImportSession.cpp" line="106"/>
        <source>Impossible de préparer cet import Markdown.</source>
        <translation>This Markdown import could not be prepared.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/MarkdownImportSession.cpp" line="158"/>
        <source>Erreur inattendue.</source>
        <translation>Unexpected error.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/MarkdownImportSession.cpp" line="187"/>
        <source>L’import n’a pas pu être terminé. Les notes déjà importées sont conservées.</source>
        <translation>The import could not be completed. The notes already imported are kept.</translation>
    </message>
    <message>
        <location filename="../../app/transfer/MarkdownImportView.cpp" line="196"/>
        <source>Importer</source>
        <translation>Import</translation>
    </message>
</context>
<context>
    <name>brivalen::MemoDetailView</name>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="165"/>
        <source>Repères</source>
        <translation>Bookmarks</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="168"/>
        <location filename="../../app/library/MemoDetailView.cpp" line="171"/>
        <location filename="../../app/library/MemoDetailView.cpp" line="172"/>
        <source>Titre</source>
        <translation>Title</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="183"/>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="185"/>
        <source>Ajouter un tag</source>
        <translation>Add a tag</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="188"/>
        <source>Cliquez sur un tag pour le retirer. Les tags déjà employés dans le coffre sont proposés.</source>
        <translation>Click a tag to remove it. Tags already used in the vault are suggested.</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="200"/>
        <source>Lieu</source>
        <translation>Place</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="202"/>
        <source>Versions conservées</source>
        <translation>Kept versions</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="204"/>
        <source>Notes qui citent cette page</source>
        <translation>Notes citing this page</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="207"/>
        <source>Fichier</source>
        <translation>File</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="219"/>
        <source>Enregistré le</source>
        <translation>Recorded on</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="222"/>
        <source>Durée</source>
        <translation>Duration</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="223"/>
        <source>Qualité</source>
        <translation>Quality</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="224"/>
        <source>Sauvegarde</source>
        <translation>Backup</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="236"/>
        <source>Taille</source>
        <translation>Size</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="237"/>
        <source>Identifiant</source>
        <translation>Identifier</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="255"/>
        <source>Mettre à la corbeille</source>
        <translation>Move to Trash</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="261"/>
        <source>Récupérable pendant 30 jours, puis supprimé définitivement.</source>
        <translation>Recoverable for 30 days, then deleted for good.</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="281"/>
        <source>Position de lecture</source>
        <translation>Playback position</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="308"/>
        <source>Reculer de 15 secondes</source>
        <translation>Back 15 seconds</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="310"/>
        <location filename="../../app/library/MemoDetailView.cpp" line="613"/>
        <source>Lecture</source>
        <translation>Play</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="312"/>
        <source>Avancer de 15 secondes</source>
        <translation>Forward 15 seconds</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="340"/>
        <source>Vitesse</source>
        <translation>Speed</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="345"/>
        <source>0,75×</source>
        <translation>0.75×</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="345"/>
        <source>1×</source>
        <translation>1×</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="345"/>
        <source>1,5×</source>
        <translation>1.5×</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="345"/>
        <source>2×</source>
        <translation>2×</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="346"/>
        <source>0,75 fois</source>
        <translation>0.75 times</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="346"/>
        <source>vitesse normale</source>
        <translation>normal speed</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="346"/>
        <source>1,5 fois</source>
        <translation>1.5 times</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="346"/>
        <source>2 fois</source>
        <translation>2 times</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="369"/>
        <location filename="../../app/library/MemoDetailView.cpp" line="372"/>
        <location filename="../../app/library/MemoDetailView.cpp" line="373"/>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="404"/>
        <source>Ce texte n’est gardé nulle part tant qu’il n’est pas dans la note : ajoutez-le ou remplacez la note avec, sinon il sera perdu en quittant ce souvenir.</source>
        <translation>This text is kept nowhere until it is in the note: add it or replace the note with it, or it will be lost when you leave this memory.</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="408"/>
        <source>La transcription se fait sur l&apos;appareil : rien n&apos;est envoyé. Le texte reconnu rejoint la note quand vous l’y ajoutez ; il y reste modifiable et synchronisé comme elle.</source>
        <translation>Transcription happens on the device: nothing is sent. The recognised text joins the note when you add it there; it then stays editable and synced like the note.</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="790"/>
        <source>Transcription non ajoutée</source>
        <translation>Transcript not added</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="791"/>
        <source>Une transcription n’a pas été ajoutée à la note de son souvenir.</source>
        <translation>A transcript has not been added to its memory&apos;s note.</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="795"/>
        <source>Si vous continuez, le texte reconnu sera perdu. Pour le garder, annulez puis choisissez « Ajouter à la note ».</source>
        <translation>If you go on, the recognised text will be lost. To keep it, cancel, then choose “Add to the note”.</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="798"/>
        <source>Perdre la transcription</source>
        <translation>Lose the transcript</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="799"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>La transcription se fait sur l&apos;appareil : rien n&apos;est envoyé. Le texte reconnu rejoint la note, où il reste modifiable et synchronisé comme elle.</source>
        <translation type="vanished">Transcription happens on the device: nothing is sent. The recognised text joins the note, where it stays editable and synced like it.</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="426"/>
        <source>Repère %1, à %2</source>
        <translation>Bookmark %1, at %2</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="427"/>
        <source>Reprend la lecture à cet instant</source>
        <translation>Resumes playback at this moment</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="457"/>
        <source>Coordonnées</source>
        <translation>Coordinates</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="459"/>
        <source>± %1 m</source>
        <translation>± %1 m</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="461"/>
        <source>à %1 mètres près</source>
        <translation>to within %1 metres</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="462"/>
        <source>Précision</source>
        <translation>Accuracy</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="466"/>
        <source>Ouvrir dans l&apos;application de cartes</source>
        <translation>Open in the map application</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="475"/>
        <source>Retenu à l&apos;enregistrement, parce que l&apos;enregistrement de la position était activé.</source>
        <translation>Kept when recording, because recording the position was turned on.</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="520"/>
        <source>Version illisible, conservée telle quelle.</source>
        <translation>Unreadable version, kept as it is.</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="528"/>
        <source>Deux appareils ont modifié ce souvenir sans que leurs changements puissent être réunis. La version gardée est celle affichée plus haut ; celles-ci ont été conservées à côté, sans rien écraser. Recopiez ce qui vous importe.</source>
        <translation>Two devices edited this memory without their changes being able to be merged. The version kept is the one shown above; these were kept beside it, overwriting nothing. Copy over what matters to you.</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="542"/>
        <source>Sans titre</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="568"/>
        <source>Archive · PCM 24 bits</source>
        <translation>Archive · 24-bit PCM</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="570"/>
        <source>Voix · AAC</source>
        <translation>Voice · AAC</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="572"/>
        <source>Voix · AAC %1 kb/s</source>
        <translation>Voice · AAC %1 kb/s</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="574"/>
        <source> · stéréo</source>
        <translation> · stereo</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="602"/>
        <source>%1 sur %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="613"/>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="710"/>
        <source>Version conservée</source>
        <translation>Kept version</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="712"/>
        <source>Conservée depuis l&apos;appareil %1</source>
        <translation>Kept from the device %1</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="717"/>
        <source>Conservée le %1 depuis l&apos;appareil %2</source>
        <translation>Kept on %1 from the device %2</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="396"/>
        <source>Remplacer la note</source>
        <translation>Replace the note</translation>
    </message>
    <message>
        <location filename="../../app/library/MemoDetailView.cpp" line="396"/>
        <source>Ajouter à la note</source>
        <translation>Add to the note</translation>
    </message>
</context>
<context>
    <name>brivalen::OnboardingView</name>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="169"/>
        <source>Passer</source>
        <translation>Skip</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="170"/>
        <source>%1 / 3</source>
        <translation>%1 / 3</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="171"/>
        <source>Retour</source>
        <translation>Back</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="173"/>
        <source>Continuer</source>
        <translation>Continue</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="173"/>
        <source>Commencer</source>
        <translation>Start</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="199"/>
        <source>Vos souvenirs, chez vous</source>
        <translation>Your memories, at home</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="202"/>
        <source>Une entrée pour chaque date, y compris à venir. Des pages libres pour vos projets et vos idées.</source>
        <translation>An entry for each date, including upcoming ones. Free pages for your projects and ideas.</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="205"/>
        <source>Écrivez en Markdown ou en mode visuel, avec photos, audio et dessins dans la même note.</source>
        <translation>Write in Markdown or visually, with photos, audio and drawings in the same note.</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="207"/>
        <source>Ni compte, ni publicité, ni mesure d&apos;audience.</source>
        <translation>No account, no ads, no analytics.</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="210"/>
        <source>Une sauvegarde chez vous</source>
        <translation>A backup at home</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="212"/>
        <source>Si vous avez un Nextcloud, Brivalen y dépose une copie vérifiée de chaque souvenir.</source>
        <translation>If you have a Nextcloud, Brivalen puts a verified copy of every memory there.</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="215"/>
        <source>Conseil : un compte dédié au coffre. Un mot de passe d&apos;application ouvre tout le compte, pas seulement le dossier du coffre.</source>
        <translation>Tip: an account just for the vault. An app password opens the whole account, not only the vault&apos;s folder.</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="217"/>
        <source>Maintenant ou plus tard, depuis les réglages.</source>
        <translation>Now or later, from the settings.</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="220"/>
        <source>En clair, et à vous</source>
        <translation>Plain, and yours</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="222"/>
        <source>Vos souvenirs sont en clair : lisibles depuis votre Nextcloud, et par son administrateur.</source>
        <translation>Your memories are plain: readable from your Nextcloud, and by its administrator.</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="225"/>
        <source>L&apos;empreinte digitale ou le mot de passe de session peut verrouiller l&apos;application, sans rien changer aux fichiers.</source>
        <translation>Your fingerprint or session password can lock the application, without changing the files.</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="275"/>
        <source>Aucune autorisation à donner</source>
        <translation>No permission to give</translation>
    </message>
    <message>
        <source>Autoriser le micro dès maintenant fait gagner une étape au premier enregistrement.</source>
        <translation type="vanished">Allowing the microphone now saves a step at the first recording.</translation>
    </message>
    <message>
        <source>Micro autorisé</source>
        <translation type="vanished">Microphone allowed</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="278"/>
        <source>Autoriser le micro</source>
        <translation>Allow the microphone</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="288"/>
        <source>Autorisez le microphone pour Brivalen dans les paramètres du système.</source>
        <translation>Allow the microphone for Brivalen in the system settings.</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="260"/>
        <source>Nextcloud connecté</source>
        <translation>Nextcloud connected</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="228"/>
        <source>Linux ne demande aucune autorisation pour le micro : Brivalen enregistre depuis l’entrée choisie dans les paramètres du son.</source>
        <translation>Linux asks for no microphone permission: Brivalen records from the input chosen in the sound settings.</translation>
    </message>
    <message>
        <location filename="../../app/settings/OnboardingView.cpp" line="263"/>
        <source>Connecter un Nextcloud</source>
        <translation>Connect a Nextcloud</translation>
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
    <name>brivalen::PairingView</name>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="133"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="152"/>
        <location filename="../../app/sync/PairingView.cpp" line="202"/>
        <source>Adresse du serveur</source>
        <translation>Server address</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="153"/>
        <source>L&apos;adresse que vous tapez pour ouvrir Nextcloud dans un navigateur. La connexion doit être chiffrée (https).</source>
        <translation>The address you type to open Nextcloud in a browser. The connection must be encrypted (https).</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="168"/>
        <source>Votre mot de passe Nextcloud se saisit sur la page du serveur, jamais dans Brivalen. Le serveur crée pour cet appareil un accès que vous pourrez révoquer à tout moment.</source>
        <translation>Your Nextcloud password is typed on the server&apos;s page, never in Brivalen. The server creates an access for this device that you can revoke at any time.</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="174"/>
        <source>Validez l&apos;accès sur la page de Nextcloud…</source>
        <translation>Approve the access on the Nextcloud page…</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="176"/>
        <source>Arrêter</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="182"/>
        <source>Se connecter avec le navigateur</source>
        <translation>Sign in with the browser</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="189"/>
        <source>Si la connexion par le navigateur n&apos;aboutit pas.</source>
        <translation>If signing in through the browser does not succeed.</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="190"/>
        <source>Saisir un mot de passe d&apos;application</source>
        <translation>Enter an app password</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="214"/>
        <source>Accès</source>
        <translation>Access</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="215"/>
        <source>À créer dans Nextcloud : Paramètres personnels › Sécurité › Appareils et sessions. N&apos;utilisez pas le mot de passe de votre compte : un mot de passe d&apos;application se révoque sans rien changer d&apos;autre.</source>
        <translation>To create in Nextcloud: Personal settings › Security › Devices &amp; sessions. Do not use your account password: an app password can be revoked without changing anything else.</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="220"/>
        <location filename="../../app/sync/PairingView.cpp" line="222"/>
        <source>Nom de connexion</source>
        <translation>Login name</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="226"/>
        <location filename="../../app/sync/PairingView.cpp" line="227"/>
        <location filename="../../app/sync/PairingView.cpp" line="365"/>
        <source>Mot de passe d&apos;application</source>
        <translation>App password</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="239"/>
        <source>Vérification…</source>
        <translation>Checking…</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="241"/>
        <source>Vérifier l&apos;accès</source>
        <translation>Check the access</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="246"/>
        <source>Revenir à la connexion par le navigateur</source>
        <translation>Back to signing in through the browser</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="258"/>
        <source>Accès accordé</source>
        <translation>Access granted</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="262"/>
        <source>Serveur</source>
        <translation>Server</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="263"/>
        <source>Compte</source>
        <translation>Account</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="264"/>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="267"/>
        <location filename="../../app/sync/PairingView.cpp" line="367"/>
        <source>Dossier du coffre</source>
        <translation>Vault folder</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="268"/>
        <source>Créé au premier envoi s&apos;il n&apos;existe pas. Réservez-le au coffre : Brivalen y range ses propres sous-dossiers.</source>
        <translation>Created at the first upload if it does not exist. Keep it for the vault: Brivalen stores its own subfolders there.</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="292"/>
        <source>Un mot de passe d&apos;application ouvre tous les fichiers de ce compte, pas seulement ce dossier : Nextcloud ne sait pas le restreindre. Pour cloisonner, créez un compte dédié au coffre.</source>
        <translation>An app password opens every file of this account, not only this folder: Nextcloud cannot restrict it. To keep things apart, create an account dedicated to the vault.</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="299"/>
        <source>Ce serveur n&apos;annonce pas l&apos;envoi par morceaux : les enregistrements de plus de 10 Mo risquent de ne pas partir.</source>
        <translation>This server does not announce chunked uploads: recordings over 10 MB may fail to upload.</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="306"/>
        <source>Commencer la synchronisation</source>
        <translation>Start syncing</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="312"/>
        <source>Indiquez un dossier : la racine du compte ne convient pas.</source>
        <translation>Enter a folder: the account&apos;s root will not do.</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="323"/>
        <source>Certificat non reconnu</source>
        <translation>Unrecognised certificate</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="324"/>
        <source>N&apos;acceptez qu&apos;après avoir comparé cette empreinte, caractère par caractère, à celle que vous communique l&apos;administrateur du serveur. La page de connexion, ouverte dans le navigateur, pourra afficher son propre avertissement.</source>
        <translation>Accept only after comparing this fingerprint, character by character, with the one the server&apos;s administrator gives you. The login page, opened in the browser, may show its own warning.</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="331"/>
        <source>Autorité</source>
        <translation>Authority</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="336"/>
        <source>Empreinte SHA-256</source>
        <translation>SHA-256 fingerprint</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="346"/>
        <source>Faire confiance à cette autorité</source>
        <translation>Trust this authority</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="351"/>
        <source>Ne pas faire confiance</source>
        <translation>Do not trust</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="363"/>
        <source>Se reconnecter</source>
        <translation>Reconnect</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="363"/>
        <source>Connecter Nextcloud</source>
        <translation>Connect Nextcloud</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="388"/>
        <source>Adresse de serveur invalide.</source>
        <translation>Invalid server address.</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="390"/>
        <source>Adresse refusée : la connexion doit être chiffrée (https).</source>
        <translation>Address refused: the connection must be encrypted (https).</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="393"/>
        <location filename="../../app/sync/PairingView.cpp" line="396"/>
        <source>Aucun Nextcloud ne répond à cette adresse.</source>
        <translation>No Nextcloud answers at this address.</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="394"/>
        <source>Le serveur a répondu %1.</source>
        <translation>The server answered %1.</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="398"/>
        <source>Serveur non pris en charge : %1.</source>
        <translation>Server not supported: %1.</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="400"/>
        <source>Accès refusé : vérifiez le nom de connexion et le mot de passe d&apos;application.</source>
        <translation>Access refused: check the login name and the app password.</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="406"/>
        <source>La clé présentée par %1 n&apos;est pas celle qui est épinglée.</source>
        <translation>The key presented by %1 is not the pinned one.</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="427"/>
        <source>Une erreur inattendue s&apos;est produite.</source>
        <translation>An unexpected error occurred.</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="474"/>
        <source>La connexion par le navigateur n&apos;est pas disponible ici.</source>
        <translation>Signing in through the browser is not available here.</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="687"/>
        <source>Le certificat de %1 n&apos;est pas reconnu par cet ordinateur. C&apos;est attendu pour une instance à autorité privée — mais c&apos;est aussi ce que produirait une interception.</source>
        <translation>The certificate of %1 is not recognised by this computer. That is expected for an instance with a private authority — but an interception would produce the same.</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="722"/>
        <source>Sélectionné</source>
        <translation>Selected</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="414"/>
        <source>Le serveur ne répond pas. Vérifiez l&apos;adresse, ou réessayez quand il sera joignable.</source>
        <translation>The server does not answer. Check the address, or try again once it can be reached.</translation>
    </message>
    <message>
        <location filename="../../app/sync/PairingView.cpp" line="418"/>
        <source>Pas de connexion. Réessayez une fois cet ordinateur connecté.</source>
        <translation>No connection. Try again once this computer is connected.</translation>
    </message>
</context>
<context>
    <name>brivalen::PrivacySettingsPage</name>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="490"/>
        <source>Position</source>
        <translation>Location</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="490"/>
        <source>Désactivé par défaut. Activé, chaque nouvel enregistrement retient où il a été fait — jamais les anciens.</source>
        <translation>Off by default. When on, each new recording keeps where it was made — never the old ones.</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="493"/>
        <source>Enregistrer la position</source>
        <translation>Record the location</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="495"/>
        <source>Autorisez la localisation pour Brivalen dans les paramètres du système, ou désactivez cette option.</source>
        <translation>Allow location for Brivalen in the system settings, or turn this option off.</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="499"/>
        <source>Verrouillage</source>
        <translation>Lock</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="500"/>
        <source>Verrouiller l&apos;application</source>
        <translation>Lock the application</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="503"/>
        <source>Aussitôt</source>
        <translation>Immediately</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="504"/>
        <source>Après 1 minute</source>
        <translation>After 1 minute</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="505"/>
        <source>Après 5 minutes</source>
        <translation>After 5 minutes</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="506"/>
        <source>Après 15 minutes</source>
        <translation>After 15 minutes</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="507"/>
        <source>Redemander</source>
        <translation>Ask again</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="480"/>
        <source>État du coffre</source>
        <translation>Vault status</translation>
    </message>
</context>
<context>
    <name>brivalen::RecordSheet</name>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="363"/>
        <source>Enregistrement en cours</source>
        <translation>Recording</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="406"/>
        <source>Repère posé</source>
        <translation>Marker placed</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="424"/>
        <source>Enregistrement arrêté : l&apos;espace disque manque. Ce qui a été capté est conservé.</source>
        <translation>Recording stopped: the disk is running out of space. What was captured is kept.</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="474"/>
        <source>Nouveau souvenir</source>
        <translation>New Memory</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="475"/>
        <location filename="../../app/audio/RecordSheet.cpp" line="505"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="475"/>
        <location filename="../../app/audio/RecordSheet.cpp" line="505"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="476"/>
        <source>Qualité Archive · environ 518 Mo par heure</source>
        <translation>Archive quality · about 518 MB per hour</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="477"/>
        <source>Arrêter et enregistrer</source>
        <translation>Stop and save</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="479"/>
        <source>Poser un repère</source>
        <translation>Place a marker</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="481"/>
        <source>Durée enregistrée</source>
        <translation>Recorded time</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="522"/>
        <source>Enregistrement arrêté</source>
        <translation>Recording stopped</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="523"/>
        <source>Enregistrement impossible</source>
        <translation>Cannot record</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="540"/>
        <source>En pause</source>
        <translation>Paused</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="540"/>
        <source>Enregistrement</source>
        <translation>Recording</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/audio/RecordSheet.cpp" line="544"/>
        <source>%n repères</source>
        <translation>
            <numerusform>%n marker</numerusform>
            <numerusform>%n markers</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="549"/>
        <source>Reprendre</source>
        <translation>Resume</translation>
    </message>
    <message>
        <location filename="../../app/audio/RecordSheet.cpp" line="549"/>
        <source>Mettre en pause</source>
        <translation>Pause</translation>
    </message>
</context>
<context>
    <name>brivalen::SettingsWindow</name>
    <message>
        <location filename="../../app/shell/MainWindow.cpp" line="101"/>
        <location filename="../../app/shell/MainWindow.cpp" line="118"/>
        <source>Réglages</source>
        <translation>Settings</translation>
    </message>
</context>
<context>
    <name>brivalen::SingleInstance</name>
    <message>
        <location filename="../../platform/shell/SingleInstance.cpp" line="1"/>
        <source>Brivalen est en train de se fermer. Relancez-le dans un instant.</source>
        <translation>Brivalen is closing. Start it again in a moment.</translation>
    </message>
    <message>
        <location filename="../../platform/shell/SingleInstance.cpp" line="61"/>
        <source>Brivalen est déjà ouvert mais ne répond pas.</source>
        <translation>Brivalen is already open but does not answer.</translation>
    </message>
    <message>
        <location filename="../../platform/shell/SingleInstance.cpp" line="70"/>
        <source>Le verrou du coffre n&apos;a pas pu être créé.</source>
        <translation>The vault&apos;s lock could not be created.</translation>
    </message>
    <message>
        <location filename="../../platform/shell/SingleInstance.cpp" line="88"/>
        <source>Brivalen ne peut pas recevoir les demandes d&apos;autres lancements.</source>
        <translation>Brivalen cannot receive the requests of later launches.</translation>
    </message>
</context>
<context>
    <name>brivalen::SyncController</name>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="132"/>
        <source>La copie du serveur avait disparu. Elle a été reconstruite depuis cet appareil ; rien n&apos;a été supprimé ici.</source>
        <translation>The server copy had disappeared. It was rebuilt from this device; nothing was deleted here.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncController.cpp" line="881"/>
        <source>Un enregistrement est en cours : terminez-le avant de remplacer le coffre de cet appareil.</source>
        <translation>A recording is in progress: finish it before replacing this device&apos;s vault.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncController.cpp" line="989"/>
        <source>L&apos;appairage n&apos;a pas pu être relu : </source>
        <translation>The pairing could not be read back: </translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncController.cpp" line="1010"/>
        <source>Réglage non enregistré : </source>
        <translation>Setting not saved: </translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncController.cpp" line="1074"/>
        <source>La déconnexion n&apos;a pas abouti : </source>
        <translation>Disconnecting did not succeed: </translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncController.cpp" line="1098"/>
        <source>L&apos;historique n&apos;a pas pu être effacé : </source>
        <translation>The history could not be cleared: </translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerServer.cpp" line="36"/>
        <source>Nextcloud %1 ; la version %2 ou ultérieure est nécessaire</source>
        <translation>Nextcloud %1; version %2 or later is needed</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerServer.cpp" line="158"/>
        <source>L&apos;épinglage demande une connexion au serveur. </source>
        <translation>Pinning needs a connection to the server. </translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerServer.cpp" line="163"/>
        <source>La clé du serveur n&apos;a pas pu être relevée.</source>
        <translation>The server&apos;s key could not be read.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="35"/>
        <source>Une erreur inattendue est survenue.</source>
        <translation>An unexpected error occurred.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="44"/>
        <source>Le serveur a répondu %1. Nouvel essai à la prochaine synchronisation.</source>
        <translation>The server answered %1. Another try at the next sync.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="47"/>
        <source>Serveur non pris en charge : %1.</source>
        <translation>Server not supported: %1.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="49"/>
        <source>L&apos;espace de votre Nextcloud est plein. Les souvenirs restent en sécurité sur cet appareil.</source>
        <translation>Your Nextcloud storage is full. Your memories stay safe on this device.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="52"/>
        <source>Le dossier du coffre a changé. Relancez la synchronisation pour vérifier son état.</source>
        <translation>The vault&apos;s folder has changed. Run the sync again to check its state.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="55"/>
        <source>La fusion est bloquée par des données illisibles, des souvenirs en commun ou des suppressions qui se recoupent. Choisissez une autre option.</source>
        <translation>The merge is blocked by unreadable data, memories in common or deletions that overlap. Choose another option.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="66"/>
        <source>La clé présentée par %1 n&apos;est pas celle qui est épinglée : connexion refusée. Si le serveur a changé de clé, retirez l&apos;épinglage.</source>
        <translation>The key presented by %1 is not the pinned one: connection refused. If the server changed its key, remove the pinning.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="83"/>
        <source>Plafond mensuel de données mobiles atteint : la synchronisation attend le Wi-Fi.</source>
        <translation>Monthly mobile data cap reached: the sync is waiting for Wi-Fi.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="85"/>
        <source>En attente du Wi-Fi : les données mobiles sont désactivées pour la synchronisation.</source>
        <translation>Waiting for Wi-Fi: mobile data is turned off for sync.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="106"/>
        <source>Un fichier avait disparu du serveur. Il est renvoyé depuis cet appareil.</source>
        <translation>A file had disappeared from the server. It is sent again from this device.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="108"/>
        <source>L&apos;audio d&apos;un souvenir diffère entre cet appareil et le serveur. Rien n&apos;a été écrasé.</source>
        <translation>The audio of a memory differs between this device and the server. Nothing was overwritten.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="111"/>
        <source>Un souvenir n&apos;a plus d&apos;audio, ni sur cet appareil ni sur le serveur.</source>
        <translation>A memory no longer has its audio, neither on this device nor on the server.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="113"/>
        <source>Un souvenir n&apos;a pas pu être relu sur cet appareil, verrouillé peut-être. Il partira à la prochaine synchronisation.</source>
        <translation>A memory could not be read again on this device, perhaps locked. It will go at the next sync.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="116"/>
        <source>Deux versions d&apos;un souvenir n&apos;ont pas pu être réunies. L&apos;une a été gardée, l&apos;autre conservée à côté : rien n&apos;a été écrasé.</source>
        <translation>Two versions of a memory could not be merged. One was kept, the other kept beside it: nothing was overwritten.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="119"/>
        <source>Un fichier abîmé a été écarté : son empreinte ne correspond pas.</source>
        <translation>A damaged file was set aside: its fingerprint does not match.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="122"/>
        <source>Une requête au serveur a échoué (%1).</source>
        <translation>A request to the server failed (%1).</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="123"/>
        <source>Une requête au serveur a échoué.</source>
        <translation>A request to the server failed.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="125"/>
        <source>La synchronisation n&apos;est pas allée au bout. Elle reprendra à la prochaine occasion.</source>
        <translation>The sync did not finish. It will resume at the next opportunity.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="128"/>
        <source>Le dossier distant porte un coffre différent de celui de cet appareil. Rien n&apos;a été fusionné ni écrasé : choisissez un autre dossier, ou appairez cet appareil au coffre qui s&apos;y trouve déjà.</source>
        <translation>The remote folder holds a vault other than this device&apos;s. Nothing was merged or overwritten: choose another folder, or pair this device with the vault already there.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="135"/>
        <source>« %1 » a changé sur deux appareils à la fois : ses deux versions sont gardées. Comparez-les depuis la page.</source>
        <translation>“%1” changed on two devices at once: both its versions are kept. Compare them from the page.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="139"/>
        <source>« %1 », mise à la corbeille ici, a été modifiée sur un autre appareil : elle est de retour, rien n&apos;a été perdu.</source>
        <translation>“%1”, moved to the trash here, was edited on another device: it is back, nothing was lost.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncControllerTexts.cpp" line="148"/>
        <source>Un autre coffre occupe ce dossier</source>
        <translation>Another vault occupies this folder</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncController.cpp" line="120"/>
        <source>Sans titre</source>
        <translation>Untitled</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/sync/SyncController.cpp" line="1202"/>
        <source>%n souvenirs renvoyés depuis cet appareil</source>
        <translation>
            <numerusform>%n memory sent again from this device</numerusform>
            <numerusform>%n memories sent again from this device</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncController.cpp" line="1205"/>
        <location filename="../../app/sync/SyncController.cpp" line="1211"/>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/sync/SyncController.cpp" line="1205"/>
        <location filename="../../app/sync/SyncController.cpp" line="1212"/>
        <source>%n invérifiables</source>
        <translation>
            <numerusform>%n unverifiable</numerusform>
            <numerusform>%n unverifiable</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/sync/SyncController.cpp" line="1209"/>
        <source>rien n&apos;a pu être vérifié (%n invérifiables)</source>
        <translation>
            <numerusform>nothing could be verified (%n unverifiable)</numerusform>
            <numerusform>nothing could be verified (%n unverifiable)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/sync/SyncController.cpp" line="1211"/>
        <source>%n intacts</source>
        <translation>
            <numerusform>%n intact</numerusform>
            <numerusform>%n intact</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncController.cpp" line="1215"/>
        <source>rien à vérifier</source>
        <translation>nothing to verify</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncController.cpp" line="1216"/>
        <source>tout est intact</source>
        <translation>everything is intact</translation>
    </message>
</context>
<context>
    <name>brivalen::SyncJournalView</name>
    <message>
        <location filename="../../app/sync/SyncJournalView.cpp" line="26"/>
        <location filename="../../app/sync/SyncJournalView.cpp" line="39"/>
        <source>Historique de synchronisation</source>
        <translation>Sync history</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalView.cpp" line="33"/>
        <source>Synchronisation</source>
        <translation>Sync</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalView.cpp" line="42"/>
        <source>Effacer</source>
        <translation>Clear</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalView.cpp" line="74"/>
        <source>Aucune synchronisation</source>
        <translation>No sync</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalView.cpp" line="77"/>
        <source>Chaque tentative apparaîtra ici, réussie ou non.</source>
        <translation>Every attempt will appear here, successful or not.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalView.cpp" line="101"/>
        <source>Effacer le journal ?</source>
        <translation>Clear the history?</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalView.cpp" line="102"/>
        <source>Seul l&apos;historique est effacé : ni les souvenirs ni leur sauvegarde ne sont touchés.</source>
        <translation>Only the history is cleared: neither the memories nor their backup are touched.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalView.cpp" line="108"/>
        <source>Effacer le journal</source>
        <translation>Clear the history</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncJournalView.cpp" line="110"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>brivalen::SyncSettingsView</name>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="187"/>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="549"/>
        <source>Synchronisation</source>
        <translation>Sync</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="207"/>
        <source>Copie de sécurité exportée.</source>
        <translation>Backup copy exported.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="225"/>
        <source>Jamais</source>
        <translation>Never</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/sync/SyncSettingsView.cpp" line="237"/>
        <source>%n entrées du journal</source>
        <translation>
            <numerusform>%n journal entry</numerusform>
            <numerusform>%n journal entries</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/sync/SyncSettingsView.cpp" line="239"/>
        <source>%n pages</source>
        <translation>
            <numerusform>%n page</numerusform>
            <numerusform>%n pages</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="242"/>
        <source>Aucun souvenir</source>
        <translation>No memory</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="246"/>
        <source>%1 et %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="248"/>
        <source>%1, %2 et %3</source>
        <translation>%1, %2 and %3</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="269"/>
        <source>Le serveur recalcule l&apos;empreinte de chaque audio sauvegardé, sans rien retélécharger. Ce contrôle a lieu aussi une fois par mois, en arrière-plan.</source>
        <translation>The server recomputes the fingerprint of each backed-up audio, without downloading anything again. This check also runs once a month, in the background.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="280"/>
        <source>Dernier contrôle %1.</source>
        <translation>Last check %1.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="321"/>
        <source>Garder le coffre de cet appareil</source>
        <translation>Keep this device&apos;s vault</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="323"/>
        <source>Fusionner les deux coffres</source>
        <translation>Merge the two vaults</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="325"/>
        <source>Rejoindre le coffre distant</source>
        <translation>Join the remote vault</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="326"/>
        <source>Garder le coffre Nextcloud</source>
        <translation>Keep the Nextcloud vault</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="336"/>
        <source>Le coffre Nextcloud sera déplacé dans un dossier de sauvegarde. Le coffre de cet appareil prendra sa place.</source>
        <translation>The Nextcloud vault will be moved to a backup folder. This device&apos;s vault will take its place.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="339"/>
        <source>Les deux coffres seront réunis dans le dossier Nextcloud actuel. Une copie du coffre de cet appareil sera conservée.</source>
        <translation>The two vaults will be merged in the current Nextcloud folder. A copy of this device&apos;s vault will be kept.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="343"/>
        <source>Le coffre de cet appareil est vide. Les souvenirs du dossier Nextcloud seront téléchargés ici.</source>
        <translation>This device&apos;s vault is empty. The memories of the Nextcloud folder will be downloaded here.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="345"/>
        <source>Une copie du coffre de cet appareil sera conservée ici. Le coffre Nextcloud sera téléchargé à sa place.</source>
        <translation>A copy of this device&apos;s vault will be kept here. The Nextcloud vault will be downloaded in its place.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="391"/>
        <source>Déconnecter Nextcloud ?</source>
        <translation>Disconnect Nextcloud?</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="392"/>
        <source>Rien n&apos;est supprimé : les souvenirs restent sur cet appareil et sur le serveur. Le mot de passe d&apos;application est effacé du trousseau ; révoquez-le aussi dans Nextcloud.</source>
        <translation>Nothing is deleted: the memories stay on this device and on the server. The app password is removed from the keyring; revoke it in Nextcloud too.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="400"/>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="717"/>
        <source>Déconnecter cet appareil</source>
        <translation>Disconnect this device</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="402"/>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="424"/>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="484"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="413"/>
        <source>Résoudre le conflit de coffres</source>
        <translation>Resolve the vault conflict</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="461"/>
        <source>Dossier du coffre</source>
        <translation>Vault folder</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="470"/>
        <source>Choisissez un dossier séparé. Il sera créé au premier envoi s&apos;il n&apos;existe pas.</source>
        <translation>Choose a separate folder. It will be created at the first upload if it does not exist.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="480"/>
        <source>Commencer la synchronisation</source>
        <translation>Start syncing</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="565"/>
        <source>Brivalen fonctionne entièrement sans serveur. Pour sauvegarder vos souvenirs, connectez un dossier de votre propre Nextcloud : ils y sont envoyés, vérifiés, et restent aussi sur cet appareil.</source>
        <translation>Brivalen works fully without a server. To back up your memories, connect a folder of your own Nextcloud: they are sent there, verified, and also stay on this device.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="569"/>
        <source>Connecter un Nextcloud</source>
        <translation>Connect a Nextcloud</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="583"/>
        <source>Nextcloud refuse l&apos;accès de cet appareil : le mot de passe d&apos;application a sans doute été révoqué. Vos souvenirs restent ici, rien n&apos;est perdu.</source>
        <translation>Nextcloud refuses this device&apos;s access: the app password has probably been revoked. Your memories stay here, nothing is lost.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="589"/>
        <source>Se reconnecter</source>
        <translation>Reconnect</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="594"/>
        <source>Examiner le certificat du serveur</source>
        <translation>Examine the server&apos;s certificate</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="603"/>
        <source>État</source>
        <translation>Status</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="606"/>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="637"/>
        <source>Dernière synchronisation</source>
        <translation>Last sync</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="607"/>
        <source>En attente</source>
        <translation>Pending</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="617"/>
        <source>Synchronisation en cours…</source>
        <translation>Syncing…</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="617"/>
        <source>Synchroniser maintenant</source>
        <translation>Sync now</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="632"/>
        <source>Historique de synchronisation</source>
        <translation>Sync history</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="651"/>
        <source>Contrôle en cours…</source>
        <translation>Checking…</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="651"/>
        <source>Contrôler le coffre distant</source>
        <translation>Check the remote vault</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="662"/>
        <source>Intégrité</source>
        <translation>Integrity</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="667"/>
        <source>Nextcloud</source>
        <translation>Nextcloud</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="669"/>
        <source>Serveur</source>
        <translation>Server</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="671"/>
        <source>Compte</source>
        <translation>Account</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="673"/>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="736"/>
        <source>Dossier</source>
        <translation>Folder</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="677"/>
        <source>Option avancée. Épinglée, la clé que présente aujourd&apos;hui le serveur est la seule acceptée : si un renouvellement de certificat en change, la synchronisation s&apos;arrête jusqu&apos;à ce que l&apos;épinglage soit retiré.</source>
        <translation>Advanced option. Once pinned, the key the server presents today is the only one accepted: if a certificate renewal changes it, syncing stops until the pinning is removed.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="688"/>
        <source>Autorité privée acceptée</source>
        <translation>Private authority accepted</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="701"/>
        <source>Épingler la clé du serveur</source>
        <translation>Pin the server&apos;s key</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="711"/>
        <source>Sécurité de la connexion</source>
        <translation>Connection security</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="753"/>
        <source>Choisir un autre dossier</source>
        <translation>Choose another folder</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="773"/>
        <source>Copies de sécurité des coffres</source>
        <translation>Vault backup copies</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="775"/>
        <source>Dossier de sauvegarde Nextcloud</source>
        <translation>Nextcloud backup folder</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="784"/>
        <source>Exporter la copie locale</source>
        <translation>Export the local copy</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/sync/SyncSettingsView.cpp" line="235"/>
        <source>%n souvenirs</source>
        <translation>
            <numerusform>%n memory</numerusform>
            <numerusform>%n memories</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="284"/>
        <source>Dernier contrôle %1 : %2.</source>
        <translation>Last check %1: %2.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="301"/>
        <source>« %1 »</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="306"/>
        <source>Le serveur n&apos;a pas donné l&apos;empreinte des fichiers invérifiables : rien ne confirme qu&apos;ils sont intacts.</source>
        <translation>The server gave no checksum for the unverifiable files: nothing confirms they are intact.</translation>
    </message>
    <message>
        <location filename="../../app/sync/SyncSettingsView.cpp" line="310"/>
        <source>Invérifiables, faute d&apos;empreinte donnée par le serveur : %1.</source>
        <translation>Unverifiable, for want of a checksum from the server: %1.</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/sync/SyncSettingsView.cpp" line="312"/>
        <source>Invérifiables, faute d&apos;empreinte donnée par le serveur : %1 et %n autres.</source>
        <translation>
            <numerusform>Unverifiable, for want of a checksum from the server: %1 and %n other.</numerusform>
            <numerusform>Unverifiable, for want of a checksum from the server: %1 and %n others.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::TagChip</name>
    <message>
        <location filename="../../app/kit/TagChip.cpp" line="28"/>
        <source>Sélectionné</source>
        <translation>Selected</translation>
    </message>
</context>
<context>
    <name>brivalen::TagEditor</name>
    <message>
        <location filename="../../app/kit/TagEditor.cpp" line="199"/>
        <source>Retire ce tag</source>
        <translation>Removes this tag</translation>
    </message>
    <message>
        <location filename="../../app/kit/TagEditor.cpp" line="215"/>
        <source>Ajoute ce tag</source>
        <translation>Adds this tag</translation>
    </message>
</context>
<context>
    <name>brivalen::TranscriptReviewPanel</name>
    <message>
        <location filename="../../app/audio/TranscriptReviewPanel.cpp" line="99"/>
        <source>Transcrire l&apos;enregistrement</source>
        <translation>Transcribe the recording</translation>
    </message>
    <message>
        <location filename="../../app/audio/TranscriptReviewPanel.cpp" line="115"/>
        <source>Transcription en cours…</source>
        <translation>Transcribing…</translation>
    </message>
    <message>
        <location filename="../../app/audio/TranscriptReviewPanel.cpp" line="116"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/audio/TranscriptReviewPanel.cpp" line="154"/>
        <location filename="../../app/audio/TranscriptReviewPanel.cpp" line="159"/>
        <source>Transcription</source>
        <translation>Transcript</translation>
    </message>
    <message>
        <location filename="../../app/audio/TranscriptReviewPanel.cpp" line="190"/>
        <source>Ignorer</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <location filename="../../app/audio/TranscriptReviewPanel.cpp" line="318"/>
        <source>La transcription a échoué. L&apos;enregistrement est intact ; réessayez.</source>
        <translation>The transcription failed. The recording is intact; try again.</translation>
    </message>
    <message>
        <location filename="../../app/audio/TranscriptReviewPanel.cpp" line="412"/>
        <source>Texte</source>
        <translation>Text</translation>
    </message>
</context>
<context>
    <name>brivalen::TranscriptionLanguagePicker</name>
    <message>
        <location filename="../../app/audio/TranscriptionLanguagePicker.cpp" line="14"/>
        <source>Langue de l’enregistrement</source>
        <translation>Recording language</translation>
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
        <location filename="../../app/journal/TrashView.cpp" line="46"/>
        <source>Corbeille</source>
        <translation>Trash</translation>
    </message>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="69"/>
        <source>Vider la corbeille</source>
        <translation>Empty the Trash</translation>
    </message>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="78"/>
        <source>La suppression sera propagée au coffre Nextcloud lors de la synchronisation.</source>
        <translation>The deletion will reach the Nextcloud vault at the next sync.</translation>
    </message>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="100"/>
        <source>Restaurer</source>
        <translation>Restore</translation>
    </message>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="111"/>
        <source>Corbeille vide</source>
        <translation>Trash empty</translation>
    </message>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="115"/>
        <source>Les entrées du journal restent récupérables dans cette corbeille. Les souvenirs vocaux sont conservés 30 jours.</source>
        <translation>Journal entries stay recoverable in this Trash. Voice memories are kept for 30 days.</translation>
    </message>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="133"/>
        <source>Suppression en cours…</source>
        <translation>Deleting…</translation>
    </message>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="138"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="207"/>
        <source>Le journal n&apos;a pas pu être lu. Les fichiers sont conservés.</source>
        <translation>The journal could not be read. The files are kept.</translation>
    </message>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="234"/>
        <source>Souvenir du %1</source>
        <translation>Memory of %1</translation>
    </message>
    <message numerus="yes">
        <location filename="../../app/journal/TrashView.cpp" line="251"/>
        <source>Supprimé définitivement dans %n jour(s)</source>
        <translation>
            <numerusform>Deleted for good in %n day</numerusform>
            <numerusform>Deleted for good in %n days</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="252"/>
        <source>Sera supprimé au prochain lancement</source>
        <translation>Will be deleted at the next launch</translation>
    </message>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="274"/>
        <location filename="../../app/journal/TrashView.cpp" line="275"/>
        <source>Vider la corbeille ?</source>
        <translation>Empty the Trash?</translation>
    </message>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="277"/>
        <source>Les entrées, leurs versions et les fichiers audio seront supprimés définitivement. Nextcloud peut conserver ses propres copies.</source>
        <translation>The entries, their versions and the audio files will be deleted for good. Nextcloud may keep its own copies.</translation>
    </message>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="280"/>
        <source>Vider maintenant</source>
        <translation>Empty now</translation>
    </message>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="282"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../app/journal/TrashView.cpp" line="296"/>
        <source>Certains éléments n’ont pas pu être supprimés. Réessayez.</source>
        <translation>Some items could not be deleted. Try again.</translation>
    </message>
</context>
<context>
    <name>brivalen::VaultIdentity</name>
    <message>
        <location filename="../../core/vault/VaultIdentity.cpp" line="35"/>
        <source>Réglages du coffre illisibles : </source>
        <translation>Unreadable vault settings: </translation>
    </message>
</context>
<context>
    <name>brivalen::VaultOverviewView</name>
    <message>
        <location filename="../../app/sync/VaultOverviewView.cpp" line="144"/>
        <location filename="../../app/sync/VaultOverviewView.cpp" line="251"/>
        <source>État du coffre</source>
        <translation>Vault status</translation>
    </message>
    <message>
        <location filename="../../app/sync/VaultOverviewView.cpp" line="255"/>
        <source>Contenu</source>
        <translation>Content</translation>
    </message>
    <message>
        <location filename="../../app/sync/VaultOverviewView.cpp" line="257"/>
        <source>Afficher les fichiers du coffre</source>
        <translation>Show the vault&apos;s files</translation>
    </message>
    <message>
        <location filename="../../app/sync/VaultOverviewView.cpp" line="262"/>
        <source>Souvenirs vocaux</source>
        <translation>Voice memories</translation>
    </message>
    <message>
        <location filename="../../app/sync/VaultOverviewView.cpp" line="266"/>
        <source>Entrées du journal</source>
        <translation>Journal entries</translation>
    </message>
    <message>
        <location filename="../../app/sync/VaultOverviewView.cpp" line="267"/>
        <source>Non disponible</source>
        <translation>Not available</translation>
    </message>
    <message>
        <location filename="../../app/sync/VaultOverviewView.cpp" line="269"/>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <location filename="../../app/sync/VaultOverviewView.cpp" line="272"/>
        <source>Durée totale</source>
        <translation>Total duration</translation>
    </message>
    <message>
        <location filename="../../app/sync/VaultOverviewView.cpp" line="277"/>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <location filename="../../app/sync/VaultOverviewView.cpp" line="286"/>
        <source>Premier souvenir</source>
        <translation>First memory</translation>
    </message>
    <message>
        <location filename="../../app/sync/VaultOverviewView.cpp" line="291"/>
        <source>Métadonnées illisibles</source>
        <translation>Unreadable metadata</translation>
    </message>
    <message>
        <location filename="../../app/sync/VaultOverviewView.cpp" line="296"/>
        <source>Les entrées du journal restent ici sans limite de temps. Les anciens mémos vocaux restent 30 jours.</source>
        <translation>Journal entries stay here with no time limit. Old voice memos stay 30 days.</translation>
    </message>
    <message>
        <location filename="../../app/sync/VaultOverviewView.cpp" line="299"/>
        <source>Corbeille</source>
        <translation>Trash</translation>
    </message>
    <message>
        <location filename="../../app/sync/VaultOverviewView.cpp" line="299"/>
        <source>Vide</source>
        <translation>Empty</translation>
    </message>
    <message>
        <location filename="../../app/sync/VaultOverviewView.cpp" line="302"/>
        <source>Sauvegarde</source>
        <translation>Backup</translation>
    </message>
    <message>
        <location filename="../../app/sync/VaultOverviewView.cpp" line="304"/>
        <source>En attente</source>
        <translation>Pending</translation>
    </message>
    <message>
        <location filename="../../app/sync/VaultOverviewView.cpp" line="314"/>
        <source>Dernière synchronisation</source>
        <translation>Last sync</translation>
    </message>
    <message>
        <location filename="../../app/sync/VaultOverviewView.cpp" line="312"/>
        <location filename="../../app/sync/VaultOverviewView.cpp" line="320"/>
        <source>Jamais</source>
        <translation>Never</translation>
    </message>
    <message>
        <location filename="../../app/sync/VaultOverviewView.cpp" line="327"/>
        <source>Dernier contrôle d&apos;intégrité</source>
        <translation>Last integrity check</translation>
    </message>
    <message>
        <location filename="../../app/sync/VaultOverviewView.cpp" line="339"/>
        <source>Aucun Nextcloud n&apos;est connecté : les souvenirs ne sont que sur cet appareil.</source>
        <translation>No Nextcloud is connected: the memories are only on this device.</translation>
    </message>
    <message>
        <location filename="../../app/sync/VaultOverviewView.cpp" line="336"/>
        <source>Résultat du contrôle</source>
        <translation>Check result</translation>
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
        <location filename="../../app/kit/WarningRow.cpp" line="75"/>
        <source>Attention. </source>
        <translation>Warning. </translation>
    </message>
    <message>
        <location filename="../../app/kit/WarningRow.cpp" line="79"/>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>brivalen::WritingSettingsPage</name>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="320"/>
        <source>Écriture</source>
        <translation>Writing</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="321"/>
        <source>Le rappel est une notification locale : rien n&apos;est inscrit à un service distant, et son texte ne dit jamais ce que vous avez écrit. La question du jour s&apos;affiche sur l&apos;accueil tant que la journée n&apos;a rien reçu.</source>
        <translation>The reminder is a local notification: nothing is registered with a remote service, and its text never tells what you wrote. The daily question shows on the home as long as the day has received nothing.</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="324"/>
        <source>Rappel quotidien</source>
        <translation>Daily reminder</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="331"/>
        <source>Heure du rappel</source>
        <translation>Reminder time</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="332"/>
        <source>Aucun service de notifications ne fonctionne sur cet ordinateur : le rappel ne pourrait pas s&apos;afficher.</source>
        <translation>No notification service is running on this computer: the reminder could not be shown.</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="335"/>
        <source>Question du jour</source>
        <translation>Daily question</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="339"/>
        <source>Enregistrement</source>
        <translation>Recording</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="340"/>
        <source>La qualité Voix suffit pour la parole. Archive conserve le signal sans compression, pour un entretien ou une voix qu&apos;on ne pourra pas réenregistrer.</source>
        <translation>Voice quality is enough for speech. Archive keeps the signal uncompressed, for an interview or a voice that cannot be recorded again.</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="343"/>
        <source>Voix — environ 43 Mo par heure</source>
        <translation>Voice — about 43 MB per hour</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="344"/>
        <source>Archive — environ 518 Mo par heure</source>
        <translation>Archive — about 518 MB per hour</translation>
    </message>
    <message>
        <location filename="../../app/settings/SettingsPages.cpp" line="346"/>
        <source>Qualité d&apos;enregistrement</source>
        <translation>Recording quality</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <location filename="../../app/shell/main.cpp" line="57"/>
        <source>Brivalen ne trouve aucun dossier de données pour y garder le coffre. Vérifiez que votre dossier personnel est accessible.</source>
        <translation>Brivalen cannot find a data folder to keep the vault in. Check that your home folder is accessible.</translation>
    </message>
</context>
</TS>
