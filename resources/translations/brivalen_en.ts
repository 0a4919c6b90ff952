<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>AudioImporter</name>
    <message>
        <source>Ce fichier ne contient aucun son lisible.</source>
        <translation>This file contains no readable sound.</translation>
    </message>
</context>
<context>
    <name>AudioProfile</name>
    <message>
        <source>Qualité audio inconnue : %1</source>
        <translation>Unknown audio quality: %1</translation>
    </message>
</context>
<context>
    <name>AudioSessionController</name>
    <message>
        <source>Brivalen n&apos;a pas accès au micro. Autorisez-le dans Réglages › Brivalen.</source>
        <translation>Brivalen has no access to the microphone. Allow it in Settings › Brivalen.</translation>
    </message>
</context>
<context>
    <name>AudioTranscoder</name>
    <message>
        <source>Lecture de l&apos;audio impossible : %1</source>
        <translation>Cannot read the audio: %1</translation>
    </message>
    <message>
        <source>Écriture du mémo impossible : %1</source>
        <translation>Cannot write the memo: %1</translation>
    </message>
    <message>
        <source>Le fichier ne contient aucune piste audio lisible.</source>
        <translation>The file contains no readable audio track.</translation>
    </message>
    <message>
        <source>sortie audio refusée</source>
        <translation>audio output refused</translation>
    </message>
    <message>
        <source>entrée audio refusée</source>
        <translation>audio input refused</translation>
    </message>
    <message>
        <source>démarrage impossible</source>
        <translation>cannot start</translation>
    </message>
    <message>
        <source>ajout d&apos;échantillons refusé</source>
        <translation>adding samples refused</translation>
    </message>
    <message>
        <source>état d&apos;échec</source>
        <translation>failed state</translation>
    </message>
</context>
<context>
    <name>BrivalenApp</name>
    <message>
        <source>Modifier</source>
        <translation>Edit</translation>
    </message>
</context>
<context>
    <name>CalendarController</name>
    <message>
        <source>Le serveur a refusé cette modification (statut %1) : un objet porte déjà cet identifiant.</source>
        <translation>The server refused this change (status %1): an item already has this identifier.</translation>
    </message>
    <message>
        <source>Le serveur a refusé cette modification (statut %1) : vos droits sur ce calendrier ne la permettent pas.</source>
        <translation>The server refused this change (status %1): your rights on this calendar do not allow it.</translation>
    </message>
    <message>
        <source>Le serveur a répondu par le statut %1 (%2).</source>
        <translation>The server answered with status %1 (%2).</translation>
    </message>
    <message>
        <source>Brivalen ne modifie pas un objet récurrent ni un objet qui porte des participants.</source>
        <translation>Brivalen does not change a recurring item or an item with participants.</translation>
    </message>
    <message>
        <source>Ce calendrier est en lecture seule.</source>
        <translation>This calendar is read-only.</translation>
    </message>
    <message>
        <source>Aucun calendrier n&apos;est désigné pour les nouveaux objets.</source>
        <translation>No calendar is chosen for new items.</translation>
    </message>
    <message>
        <source>Le compte de ce calendrier n&apos;est plus configuré.</source>
        <translation>This calendar&apos;s account is no longer set up.</translation>
    </message>
    <message>
        <source>Cet objet n&apos;est plus dans le cache local. Relisez le calendrier.</source>
        <translation>This item is no longer in the local cache. Reload the calendar.</translation>
    </message>
    <message>
        <source>Les modifications en attente n&apos;ont pas pu être relues : Brivalen n&apos;en accepte pas de nouvelle.</source>
        <translation>The pending changes could not be read back: Brivalen accepts no new one.</translation>
    </message>
    <message>
        <source>L&apos;adresse du serveur n&apos;est pas une adresse HTTPS valide.</source>
        <translation>The server address is not a valid HTTPS address.</translation>
    </message>
    <message>
        <source>Mot de passe refusé. Créez un mot de passe d&apos;application et saisissez-le à nouveau.</source>
        <translation>Password refused. Create an app password and enter it again.</translation>
    </message>
    <message>
        <source>L&apos;espace de stockage du serveur est plein.</source>
        <translation>The server&apos;s storage is full.</translation>
    </message>
    <message>
        <source>Le serveur a envoyé une réponse illisible.</source>
        <translation>The server sent an unreadable reply.</translation>
    </message>
    <message>
        <source>Ce serveur ne prend pas en charge ce qu&apos;il faut aux calendriers.</source>
        <translation>This server does not support what calendars need.</translation>
    </message>
    <message>
        <source>L&apos;opération a été interrompue.</source>
        <translation>The operation was interrupted.</translation>
    </message>
    <message>
        <source>La connexion au serveur a échoué.</source>
        <translation>The connection to the server failed.</translation>
    </message>
    <message>
        <source>Le serveur n&apos;offre aucun calendrier.</source>
        <translation>The server offers no calendar.</translation>
    </message>
    <message>
        <source>Ce serveur n&apos;a pas répondu comme un serveur CalDAV. Google Agenda n&apos;est pas pris en charge : il demande OAuth.</source>
        <translation>This server did not answer as a CalDAV server. Google Calendar is not supported: it requires OAuth.</translation>
    </message>
</context>
<context>
    <name>CalendarOccurrenceText</name>
    <message>
        <source>Récurrent, non développé : seule la première occurrence est montrée.</source>
        <translation>Recurring, not expanded: only the first occurrence is shown.</translation>
    </message>
    <message>
        <source>Fait partie d&apos;une série.</source>
        <translation>Part of a series.</translation>
    </message>
    <message>
        <source>Porte des participants.</source>
        <translation>Has attendees.</translation>
    </message>
    <message>
        <source>Sans titre</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>Sans échéance</source>
        <translation>No due date</translation>
    </message>
    <message>
        <source>Toute la journée</source>
        <translation>All day</translation>
    </message>
    <message>
        <source>Toute la journée, jusqu&apos;au %1</source>
        <translation>All day, until %1</translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation>%1 → %2</translation>
    </message>
    <message>
        <source>À faire</source>
        <translation>To do</translation>
    </message>
    <message>
        <source>En cours</source>
        <translation>In progress</translation>
    </message>
    <message>
        <source>Terminé</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Annulé</source>
        <translation>Cancelled</translation>
    </message>
</context>
<context>
    <name>CalendarTaskListModel</name>
    <message>
        <source>Sans échéance</source>
        <translation>No due date</translation>
    </message>
    <message>
        <source>Aujourd’hui</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Demain</source>
        <translation>Tomorrow</translation>
    </message>
</context>
<context>
    <name>CalendarTaskListView</name>
    <message>
        <source>À faire</source>
        <translation>To do</translation>
    </message>
    <message>
        <source>Aujourd’hui</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Planifiés</source>
        <translation>Scheduled</translation>
    </message>
    <message>
        <source>Terminés</source>
        <translation>Completed</translation>
    </message>
    <message>
        <source>En retard</source>
        <translation>Overdue</translation>
    </message>
    <message>
        <source>À venir</source>
        <translation>Upcoming</translation>
    </message>
    <message>
        <source>Sans échéance</source>
        <translation>No due date</translation>
    </message>
    <message>
        <source>Terminées</source>
        <translation>Completed</translation>
    </message>
    <message>
        <source>Annulées</source>
        <translation>Cancelled</translation>
    </message>
</context>
<context>
    <name>CancellationError</name>
    <message>
        <source>opération annulée</source>
        <translation>operation cancelled</translation>
    </message>
</context>
<context>
    <name>DailyReminder</name>
    <message>
        <source>Un moment pour vous</source>
        <translation>A moment for you</translation>
    </message>
    <message>
        <source>Quelques lignes, une photo, ou une minute de voix.</source>
        <translation>A few lines, a photo, or a minute of voice.</translation>
    </message>
</context>
<context>
    <name>DesktopSharing</name>
    <message>
        <source>Le gestionnaire de fichiers n&apos;a pas pu afficher les fichiers.</source>
        <translation>The file manager could not show the files.</translation>
    </message>
    <message>
        <source>Un fichier exporté n&apos;a pas pu être ouvert.</source>
        <translation>An exported file could not be opened.</translation>
    </message>
    <message>
        <source>La messagerie n&apos;a pas pu préparer le message.</source>
        <translation>The mail application could not prepare the message.</translation>
    </message>
</context>
<context>
    <name>Feedback</name>
    <message>
        <source>Problème</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>Suggestion</source>
        <translation>Suggestion</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Ce que vous faisiez, ce qui s&apos;est passé, ce que vous attendiez.</source>
        <translation>What you were doing, what happened, what you expected.</translation>
    </message>
    <message>
        <source>Ce qui vous manque, et ce que ça vous permettrait de faire.</source>
        <translation>What you miss, and what it would let you do.</translation>
    </message>
    <message>
        <source>Votre question.</source>
        <translation>Your question.</translation>
    </message>
</context>
<context>
    <name>FileSystemError</name>
    <message>
        <source>Impossible d&apos;examiner « %1 »</source>
        <translation>Cannot examine “%1”</translation>
    </message>
    <message>
        <source>Impossible de lire « %1 »</source>
        <translation>Cannot read “%1”</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire « %1 »</source>
        <translation>Cannot write “%1”</translation>
    </message>
    <message>
        <source>Impossible de créer le dossier « %1 »</source>
        <translation>Cannot create the folder “%1”</translation>
    </message>
    <message>
        <source>Impossible de changer les droits de « %1 »</source>
        <translation>Cannot change the permissions of “%1”</translation>
    </message>
    <message>
        <source>Impossible de déplacer « %1 »</source>
        <translation>Cannot move “%1”</translation>
    </message>
    <message>
        <source>Impossible de supprimer « %1 »</source>
        <translation>Cannot delete “%1”</translation>
    </message>
    <message>
        <source>Impossible de lister « %1 »</source>
        <translation>Cannot list “%1”</translation>
    </message>
    <message>
        <source>Impossible de mesurer l&apos;espace libre de « %1 »</source>
        <translation>Cannot measure the free space of “%1”</translation>
    </message>
    <message>
        <source>Impossible de copier « %1 »</source>
        <translation>Cannot copy “%1”</translation>
    </message>
</context>
<context>
    <name>FileSystemMemoStore</name>
    <message>
        <source>Nom de fichier audio invalide : « %1 »</source>
        <translation>Invalid audio file name: “%1”</translation>
    </message>
</context>
<context>
    <name>JSONDecodingError</name>
    <message>
        <source>Le nombre %1 n&apos;est pas un entier valable.</source>
        <translation>The number %1 is not a valid integer.</translation>
    </message>
    <message>
        <source>Date illisible : %1</source>
        <translation>Unreadable date: %1</translation>
    </message>
    <message>
        <source>le contenu n&apos;est pas du JSON valable</source>
        <translation>the content is not valid JSON</translation>
    </message>
    <message>
        <source>la clé « %1 » est absente</source>
        <translation>the key “%1” is missing</translation>
    </message>
    <message>
        <source>la clé « %1 » n&apos;a pas de valeur</source>
        <translation>the key “%1” has no value</translation>
    </message>
    <message>
        <source>la valeur de « %1 » n&apos;a pas le type attendu</source>
        <translation>the value of “%1” does not have the expected type</translation>
    </message>
</context>
<context>
    <name>JSONEncodingError</name>
    <message>
        <source>une valeur ne peut pas être écrite en JSON (%1)</source>
        <translation>a value cannot be written as JSON (%1)</translation>
    </message>
</context>
<context>
    <name>JournalAttachmentImport</name>
    <message>
        <source>Ajout impossible : 10 fichiers maximum, 16 Mo par fichier et 24 Mo au total.</source>
        <translation>Cannot add: 10 files at most, 16 MB per file and 24 MB in all.</translation>
    </message>
    <message>
        <source>Les fichiers n’ont pas pu être ajoutés. Réessayez.</source>
        <translation>The files could not be added. Try again.</translation>
    </message>
</context>
<context>
    <name>JournalAttachmentsSidebar</name>
    <message>
        <source>Aucun</source>
        <translation>None</translation>
    </message>
</context>
<context>
    <name>JournalAudioRecorder</name>
    <message>
        <source>Le micro sélectionné n’est plus disponible.</source>
        <translation>The selected microphone is no longer available.</translation>
    </message>
    <message>
        <source>Le micro n&apos;a pas pu démarrer.</source>
        <translation>The microphone could not start.</translation>
    </message>
    <message>
        <source>L’enregistrement a été interrompu.</source>
        <translation>The recording was interrupted.</translation>
    </message>
</context>
<context>
    <name>JournalBackupLabel</name>
    <message>
        <source>Sauvegardé sur Nextcloud</source>
        <translation>Backed up on Nextcloud</translation>
    </message>
    <message>
        <source>En attente de sauvegarde</source>
        <translation>Waiting for backup</translation>
    </message>
    <message>
        <source>À vérifier</source>
        <translation>To check</translation>
    </message>
</context>
<context>
    <name>JournalBoardCardEditor</name>
    <message>
        <source>Jaune</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>Pink</translation>
    </message>
    <message>
        <source>Bleu</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Vert</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>Purple</translation>
    </message>
</context>
<context>
    <name>JournalBoardCardView</name>
    <message>
        <source>Post-it</source>
        <translation>Sticky note</translation>
    </message>
</context>
<context>
    <name>JournalBrowsing</name>
    <message>
        <source>%1 à %2</source>
        <translation>%1 to %2</translation>
    </message>
</context>
<context>
    <name>JournalComposeMedia</name>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Remplacer l’audio de cette entrée ?</source>
        <translation>Replace this entry&apos;s audio?</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Remplacer l’audio</source>
        <translation>Replace the audio</translation>
    </message>
    <message>
        <source>Ajouter des photos</source>
        <translation>Add photos</translation>
    </message>
    <message>
        <source>Ajouter des fichiers…</source>
        <translation>Add files…</translation>
    </message>
</context>
<context>
    <name>JournalConflictView</name>
    <message>
        <source>Photo du souvenir</source>
        <translation>Memory photo</translation>
    </message>
    <message>
        <source>Texte</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Photos</source>
        <translation>Photos</translation>
    </message>
    <message>
        <source>Pièces jointes</source>
        <translation>Attachments</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Note manuscrite</source>
        <translation>Handwritten note</translation>
    </message>
    <message>
        <source>Lieux</source>
        <translation>Places</translation>
    </message>
    <message>
        <source>Tags et collections</source>
        <translation>Tags and collections</translation>
    </message>
    <message>
        <source>Dossiers</source>
        <translation>Folders</translation>
    </message>
    <message numerus="yes">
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
        <source>Souvenir</source>
        <translation>Memory</translation>
    </message>
</context>
<context>
    <name>JournalEntryError</name>
    <message>
        <source>l&apos;entrée du journal est invalide</source>
        <translation>the journal entry is invalid</translation>
    </message>
    <message>
        <source>la photo est invalide</source>
        <translation>the photo is invalid</translation>
    </message>
    <message>
        <source>le nom de fichier est invalide</source>
        <translation>the file name is invalid</translation>
    </message>
    <message>
        <source>le fichier ne correspond pas à son empreinte</source>
        <translation>the file does not match its checksum</translation>
    </message>
    <message>
        <source>le contenu est trop volumineux</source>
        <translation>the content is too large</translation>
    </message>
    <message>
        <source>la configuration du coffre est illisible</source>
        <translation>the vault&apos;s configuration is unreadable</translation>
    </message>
</context>
<context>
    <name>JournalKnowledge</name>
    <message>
        <source>À traiter</source>
        <translation>To do</translation>
    </message>
    <message>
        <source>En cours</source>
        <translation>In progress</translation>
    </message>
    <message>
        <source>Terminé</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Archivé</source>
        <translation>Archived</translation>
    </message>
</context>
<context>
    <name>JournalKnowledgeSheet</name>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>JournalKnowledgeTemplate</name>
    <message>
        <source>Note rapide</source>
        <translation>Quick note</translation>
    </message>
    <message>
        <source>Projet</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Réunion</source>
        <translation>Meeting</translation>
    </message>
    <message>
        <source>Lecture</source>
        <comment>template</comment>
        <translation>Reading</translation>
    </message>
    <message>
        <source>Décision</source>
        <translation>Decision</translation>
    </message>
    <message>
        <source>Objectif</source>
        <translation>Goal</translation>
    </message>
    <message>
        <source>Décisions</source>
        <translation>Decisions</translation>
    </message>
    <message>
        <source>Prochaines actions</source>
        <translation>Next actions</translation>
    </message>
    <message>
        <source>Participants</source>
        <translation>Participants</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Idées essentielles</source>
        <translation>Key ideas</translation>
    </message>
    <message>
        <source>Notes liées</source>
        <translation>Linked notes</translation>
    </message>
    <message>
        <source>Contexte</source>
        <translation>Context</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
</context>
<context>
    <name>JournalKnowledgeTools</name>
    <message>
        <source>À traiter</source>
        <translation>To do</translation>
    </message>
    <message>
        <source>En cours</source>
        <translation>In progress</translation>
    </message>
    <message>
        <source>Terminé</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Archivé</source>
        <translation>Archived</translation>
    </message>
</context>
<context>
    <name>JournalKnowledgeWorkspace</name>
    <message>
        <source>Toutes les notes</source>
        <translation>All notes</translation>
    </message>
    <message>
        <source>Souvenirs vocaux</source>
        <translation>Voice memories</translation>
    </message>
    <message>
        <source>Boîte de réception</source>
        <translation>Inbox</translation>
    </message>
    <message>
        <source>Projets</source>
        <translation>Projects</translation>
    </message>
    <message>
        <source>Favoris</source>
        <translation>Favourites</translation>
    </message>
    <message>
        <source>Notes récentes</source>
        <translation>Recent notes</translation>
    </message>
    <message>
        <source>À revoir</source>
        <translation>To review</translation>
    </message>
    <message>
        <source>Actions ouvertes</source>
        <translation>Open actions</translation>
    </message>
    <message>
        <source>Vues enregistrées</source>
        <translation>Saved views</translation>
    </message>
    <message>
        <source>Tâches du serveur</source>
        <translation>Server tasks</translation>
    </message>
    <message>
        <source>Liste</source>
        <translation>List</translation>
    </message>
    <message>
        <source>Tableau</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Kanban</source>
        <translation>Kanban</translation>
    </message>
</context>
<context>
    <name>JournalKnowledgeWorkspaceView</name>
    <message>
        <source>Aucun</source>
        <translation>None</translation>
    </message>
</context>
<context>
    <name>JournalQuickCapture</name>
    <message>
        <source>Ajouter des fichiers</source>
        <translation>Add files</translation>
    </message>
</context>
<context>
    <name>JournalResearchView</name>
    <message>
        <source>Résumé extractif</source>
        <translation>Extractive summary</translation>
    </message>
    <message>
        <source>Question sur les sources</source>
        <translation>Question about the sources</translation>
    </message>
    <message>
        <source>Suggestions de liens</source>
        <translation>Link suggestions</translation>
    </message>
</context>
<context>
    <name>JournalRhythm</name>
    <message>
        <source>Qu&apos;est-ce qui vous a fait sourire aujourd&apos;hui ?</source>
        <translation>What made you smile today?</translation>
    </message>
    <message>
        <source>Quelle odeur, quel bruit retenez-vous de cette journée ?</source>
        <translation>What smell, what sound do you remember from this day?</translation>
    </message>
    <message>
        <source>Qui avez-vous eu envie d&apos;appeler ?</source>
        <translation>Who did you feel like calling?</translation>
    </message>
    <message>
        <source>Qu&apos;avez-vous appris sans le chercher ?</source>
        <translation>What did you learn without looking for it?</translation>
    </message>
    <message>
        <source>De quoi êtes-vous reconnaissant, même petit ?</source>
        <translation>What are you grateful for, however small?</translation>
    </message>
    <message>
        <source>Qu&apos;est-ce qui vous a coûté le plus d&apos;énergie ?</source>
        <translation>What took the most energy from you?</translation>
    </message>
    <message>
        <source>Décrivez un lieu traversé aujourd&apos;hui.</source>
        <translation>Describe a place you passed through today.</translation>
    </message>
    <message>
        <source>Qu&apos;est-ce que vous remettez à demain ?</source>
        <translation>What are you putting off until tomorrow?</translation>
    </message>
    <message>
        <source>Quelle phrase entendue vous reste en tête ?</source>
        <translation>What sentence you heard stays on your mind?</translation>
    </message>
    <message>
        <source>Qu&apos;auriez-vous fait autrement ?</source>
        <translation>What would you have done differently?</translation>
    </message>
    <message>
        <source>Qu&apos;est-ce qui vous attend demain et vous réjouit ?</source>
        <translation>What awaits you tomorrow that you look forward to?</translation>
    </message>
    <message>
        <source>À quoi avez-vous pensé en vous réveillant ?</source>
        <translation>What did you think about when you woke up?</translation>
    </message>
    <message>
        <source>Quel objet avez-vous eu entre les mains le plus longtemps ?</source>
        <translation>What object did you hold the longest?</translation>
    </message>
    <message>
        <source>Qu&apos;est-ce qui a changé depuis l&apos;an dernier à cette date ?</source>
        <translation>What has changed since this date last year?</translation>
    </message>
    <message>
        <source>Quelle petite chose aimeriez-vous ne pas oublier ?</source>
        <translation>What small thing would you like not to forget?</translation>
    </message>
</context>
<context>
    <name>JournalSavedViewEditor</name>
    <message>
        <source>Toutes les dates</source>
        <translation>All dates</translation>
    </message>
    <message>
        <source>7 derniers jours</source>
        <translation>Last 7 days</translation>
    </message>
    <message>
        <source>30 derniers jours</source>
        <translation>Last 30 days</translation>
    </message>
    <message>
        <source>Cette année</source>
        <translation>This year</translation>
    </message>
</context>
<context>
    <name>JournalSourcePassage</name>
    <message>
        <source>Tableau blanc</source>
        <translation>Whiteboard</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Photo</translation>
    </message>
</context>
<context>
    <name>JournalSummary</name>
    <message>
        <source>Sans titre</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>Tableau blanc</source>
        <translation>Whiteboard</translation>
    </message>
</context>
<context>
    <name>JournalTranscriber</name>
    <message>
        <source>Autorisez la reconnaissance vocale pour Brivalen dans les paramètres du système.</source>
        <translation>Allow speech recognition for Brivalen in the system settings.</translation>
    </message>
    <message>
        <source>La transcription locale n’est pas disponible pour cette langue sur cet ordinateur. L’enregistrement reste intact.</source>
        <translation>On-device transcription is not available for this language on this computer. The recording is left intact.</translation>
    </message>
    <message>
        <source>Aucune parole n&apos;a été reconnue dans cet enregistrement.</source>
        <translation>No speech was recognised in this recording.</translation>
    </message>
</context>
<context>
    <name>JournalVoiceIndex</name>
    <message>
        <source>Mémo vocal</source>
        <translation>Voice memo</translation>
    </message>
</context>
<context>
    <name>KeychainError</name>
    <message>
        <source>Le trousseau du système est verrouillé. Déverrouillez-le (en ouvrant votre session ou dans le gestionnaire de mots de passe), puis réessayez.</source>
        <translation>The system keyring is locked. Unlock it (by logging in to your session or in the password manager), then try again.</translation>
    </message>
    <message>
        <source>Le trousseau du système n&apos;a pas de trousseau par défaut où ranger les mots de passe. Créez-en un dans le gestionnaire de mots de passe, puis réessayez.</source>
        <translation>The system keyring has no default keyring to keep passwords in. Create one in the password manager, then try again.</translation>
    </message>
    <message>
        <source>Le service de trousseau du système ne répond pas. Vérifiez qu&apos;il est lancé (par exemple GNOME Keyring), puis réessayez : Brivalen s&apos;y reconnecte dès qu&apos;il revient.</source>
        <translation>The system keyring service is not responding. Check that it is running (GNOME Keyring, for example), then try again: Brivalen reconnects to it as soon as it is back.</translation>
    </message>
    <message>
        <source>Le trousseau a renvoyé une erreur (%1).</source>
        <translation>The keyring returned an error (%1).</translation>
    </message>
</context>
<context>
    <name>LibraryView</name>
    <message numerus="yes">
        <source>Souvenir(s)</source>
        <translation>
            <numerusform>Memory</numerusform>
            <numerusform>Memories</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Jour(s) d’écriture</source>
        <translation>
            <numerusform>Writing day</numerusform>
            <numerusform>Writing days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Mot(s) écrit(s)</source>
        <translation>
            <numerusform>Word written</numerusform>
            <numerusform>Words written</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Souvenir(s) localisé(s)</source>
        <translation>
            <numerusform>Located memory</numerusform>
            <numerusform>Located memories</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Jour(s) de suite</source>
        <translation>
            <numerusform>Day in a row</numerusform>
            <numerusform>Days in a row</numerusform>
        </translation>
    </message>
    <message>
        <source>Déplacement en cours…</source>
        <translation>Moving…</translation>
    </message>
    <message>
        <source>Statistiques</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Ouvre les statistiques du coffre</source>
        <translation>Opens the vault&apos;s statistics</translation>
    </message>
    <message>
        <source>Affiche les souvenirs avec une position</source>
        <translation>Shows the memories with a position</translation>
    </message>
    <message>
        <source>Lieux</source>
        <translation>Places</translation>
    </message>
    <message>
        <source>Régularité</source>
        <translation>Regularity</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>Vous avez écrit aujourd&apos;hui.</source>
        <translation>You wrote today.</translation>
    </message>
    <message>
        <source>Rien pour aujourd&apos;hui — il est encore temps.</source>
        <translation>Nothing for today — there is still time.</translation>
    </message>
    <message>
        <source>Sans titre</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>Modification d’un souvenir</source>
        <translation>Editing a memory</translation>
    </message>
    <message>
        <source>Nouveau souvenir</source>
        <translation>New Memory</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Entrée du journal</source>
        <translation>Journal entry</translation>
    </message>
    <message>
        <source>Les brouillons ne peuvent pas être affichés. Ils restent conservés sur cet appareil.</source>
        <translation>The drafts cannot be shown. They stay kept on this device.</translation>
    </message>
    <message>
        <source>Le brouillon n’a pas pu être supprimé. Réessayez.</source>
        <translation>The draft could not be deleted. Try again.</translation>
    </message>
    <message>
        <source>Mémo vocal</source>
        <translation>Voice memo</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Question du jour</source>
        <translation>Daily question</translation>
    </message>
    <message>
        <source>Importer des fichiers audio</source>
        <translation>Import Audio Files</translation>
    </message>
    <message>
        <source>Exporter le coffre</source>
        <translation>Export the Vault</translation>
    </message>
    <message>
        <source>Corbeille</source>
        <translation>Trash</translation>
    </message>
    <message>
        <source>Déplacer des pages…</source>
        <translation>Move Pages…</translation>
    </message>
    <message>
        <source>Réglages</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Synchroniser maintenant</source>
        <translation>Sync now</translation>
    </message>
    <message>
        <source>Synchronisation</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>Mettre à la corbeille</source>
        <translation>Move to Trash</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Déplacer la page</source>
        <translation>Move the page</translation>
    </message>
    <message>
        <source>Tags et collections</source>
        <translation>Tags and collections</translation>
    </message>
    <message>
        <source>Toutes les dates</source>
        <translation>All dates</translation>
    </message>
    <message>
        <source>7 derniers jours</source>
        <translation>Last 7 days</translation>
    </message>
    <message>
        <source>30 derniers jours</source>
        <translation>Last 30 days</translation>
    </message>
    <message>
        <source>Cette année</source>
        <translation>This year</translation>
    </message>
    <message>
        <source>Tout</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Écrits</source>
        <translation>Writings</translation>
    </message>
    <message>
        <source>Voix</source>
        <translation>Voice</translation>
    </message>
    <message>
        <source>Souvenir illisible</source>
        <translation>Unreadable memory</translation>
    </message>
    <message>
        <source>Photo du souvenir</source>
        <translation>Memory photo</translation>
    </message>
    <message>
        <source>Entrée audio</source>
        <translation>Audio entry</translation>
    </message>
    <message>
        <source>Note manuscrite</source>
        <translation>Handwritten note</translation>
    </message>
    <message>
        <source>Espace de travail</source>
        <translation>Workspace</translation>
    </message>
    <message>
        <source>Capture rapide</source>
        <translation>Quick Capture</translation>
    </message>
    <message>
        <source>Toutes les notes</source>
        <translation>All notes</translation>
    </message>
    <message>
        <source>Agenda</source>
        <translation>Agenda</translation>
    </message>
    <message>
        <source>Calendrier</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>Rappels</source>
        <translation>Reminders</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>Mots-clés associés aux notes.</source>
        <translation>Keywords attached to notes.</translation>
    </message>
    <message>
        <source>Collections</source>
        <translation>Collections</translation>
    </message>
    <message>
        <source>Regroupez des pages sans les déplacer.</source>
        <translation>Group pages without moving them.</translation>
    </message>
    <message>
        <source>Gérer les tags et collections</source>
        <translation>Manage tags and collections</translation>
    </message>
    <message>
        <source>Entrées récentes</source>
        <translation>Recent entries</translation>
    </message>
    <message>
        <source>Chargement des souvenirs…</source>
        <translation>Loading the memories…</translation>
    </message>
    <message>
        <source>Aucune note</source>
        <translation>No note</translation>
    </message>
    <message numerus="yes">
        <source>%n jour(s) de suite</source>
        <translation>
            <numerusform>%n day in a row</numerusform>
            <numerusform>%n days in a row</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Il y a %n an(s)</source>
        <translation>
            <numerusform>%n year ago</numerusform>
            <numerusform>%n years ago</numerusform>
        </translation>
    </message>
    <message>
        <source>qualité Archive</source>
        <translation>Archive quality</translation>
    </message>
    <message>
        <source>tags : %1</source>
        <translation>tags: %1</translation>
    </message>
    <message>
        <source>en lecture</source>
        <translation>playing</translation>
    </message>
    <message>
        <source>En lecture</source>
        <translation>Playing</translation>
    </message>
    <message>
        <source>C&apos;est votre record</source>
        <translation>This is your record</translation>
    </message>
    <message numerus="yes">
        <source>Record : %n jours</source>
        <translation>
            <numerusform>Record: %n day</numerusform>
            <numerusform>Record: %n days</numerusform>
        </translation>
    </message>
    <message>
        <source>Aucun résultat</source>
        <translation>No results</translation>
    </message>
    <message>
        <source>Tout effacer</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>Aucune page</source>
        <translation>No page</translation>
    </message>
    <message>
        <source>Nouvelle page</source>
        <translation>New Page</translation>
    </message>
    <message>
        <source>Un moment pour vous</source>
        <translation>A moment for you</translation>
    </message>
    <message>
        <source>Une pensée, une image, un instant de votre journée.</source>
        <translation>A thought, an image, a moment of your day.</translation>
    </message>
    <message>
        <source>Aucun souvenir</source>
        <translation>No memory</translation>
    </message>
    <message>
        <source>Écrivez votre premier souvenir avec le bouton +, ou gardez une trace de votre journée avec un mémo vocal.</source>
        <translation>Write your first memory with the + button, or keep a trace of your day with a voice memo.</translation>
    </message>
    <message>
        <source>Reprendre un brouillon</source>
        <translation>Resume a draft</translation>
    </message>
    <message>
        <source>Reconnexion à Nextcloud nécessaire</source>
        <translation>Reconnection to Nextcloud needed</translation>
    </message>
    <message>
        <source>Vos souvenirs restent sur cet appareil. Ils repartiront dès que l&apos;accès sera rétabli.</source>
        <translation>Your memories stay on this device. They will go again as soon as access is restored.</translation>
    </message>
    <message>
        <source>Attention. </source>
        <translation>Warning. </translation>
    </message>
    <message>
        <source>Ouvre les réglages de synchronisation</source>
        <translation>Opens the sync settings</translation>
    </message>
    <message>
        <source>Ajouter la page du jour</source>
        <translation>Add the day&apos;s page</translation>
    </message>
    <message>
        <source>Ouvrir la page du jour</source>
        <translation>Open the day&apos;s page</translation>
    </message>
    <message>
        <source>Écrire pour cette date</source>
        <translation>Write for this date</translation>
    </message>
    <message>
        <source>Ouvrir la page</source>
        <translation>Open the page</translation>
    </message>
    <message>
        <source>Souvenirs à ouvrir</source>
        <translation>Memories to open</translation>
    </message>
    <message>
        <source>Souvenirs vocaux</source>
        <translation>Voice memories</translation>
    </message>
    <message>
        <source>Nouvel événement</source>
        <translation>New event</translation>
    </message>
    <message>
        <source>Nouveau rappel</source>
        <translation>New reminder</translation>
    </message>
    <message>
        <source>Nouvelle entrée</source>
        <translation>New entry</translation>
    </message>
    <message>
        <source>Renommer le dossier</source>
        <translation>Rename the folder</translation>
    </message>
    <message>
        <source>Nouveau dossier</source>
        <translation>New folder</translation>
    </message>
    <message>
        <source>Nom du dossier</source>
        <translation>Folder name</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Créer</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>Ajouter un tag</source>
        <translation>Add a tag</translation>
    </message>
    <message>
        <source>Ajouter une collection</source>
        <translation>Add a collection</translation>
    </message>
    <message>
        <source>Choisissez une note pour ajouter des tags ou des collections. Son dossier ne change pas.</source>
        <translation>Choose a note to add tags or collections. Its folder does not change.</translation>
    </message>
    <message>
        <source>Créez une page pour lui associer un tag ou une collection.</source>
        <translation>Create a page to give it a tag or a collection.</translation>
    </message>
    <message>
        <source>Date du journal</source>
        <translation>Journal date</translation>
    </message>
    <message numerus="yes">
        <source>%n fichier(s) de métadonnées sont illisibles. Les enregistrements correspondants sont toujours sur l&apos;appareil.</source>
        <translation>
            <numerusform>%n metadata file is unreadable. The matching recording is still on the device.</numerusform>
            <numerusform>%n metadata files are unreadable. The matching recordings are still on the device.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n enregistrement(s) interrompu(s) ont été récupérés.</source>
        <translation>
            <numerusform>%n interrupted recording was recovered.</numerusform>
            <numerusform>%n interrupted recordings were recovered.</numerusform>
        </translation>
    </message>
    <message>
        <source>Écrire là-dessus</source>
        <translation>Write about it</translation>
    </message>
    <message>
        <source>Une autre</source>
        <translation>Another one</translation>
    </message>
</context>
<context>
    <name>LoginFlowSession</name>
    <message>
        <source>La page de connexion n&apos;a pas pu s&apos;ouvrir.</source>
        <translation>The login page could not open.</translation>
    </message>
    <message>
        <source>Connexion annulée.</source>
        <translation>Connection cancelled.</translation>
    </message>
    <message>
        <source>La demande de connexion a expiré. Recommencez depuis le début.</source>
        <translation>The login request has expired. Start again from the beginning.</translation>
    </message>
</context>
<context>
    <name>MemoBackupStatus</name>
    <message>
        <source>En attente d&apos;envoi</source>
        <translation>Waiting to upload</translation>
    </message>
    <message>
        <source>Sauvegardé et vérifié</source>
        <translation>Backed up and verified</translation>
    </message>
    <message>
        <source>À vérifier</source>
        <translation>To check</translation>
    </message>
</context>
<context>
    <name>MemoID</name>
    <message>
        <source>Identifiant ULID invalide : </source>
        <translation>Invalid ULID identifier: </translation>
    </message>
</context>
<context>
    <name>MemoStoreError</name>
    <message>
        <source>ce mémo existe déjà (%1)</source>
        <translation>this memo already exists (%1)</translation>
    </message>
    <message>
        <source>mémo introuvable (%1)</source>
        <translation>memo not found (%1)</translation>
    </message>
    <message>
        <source>fichier audio introuvable (%1)</source>
        <translation>audio file not found (%1)</translation>
    </message>
    <message>
        <source>la synchronisation remplace le coffre en ce moment ; réessayez dans un instant</source>
        <translation>the sync is replacing the vault right now; try again in a moment</translation>
    </message>
</context>
<context>
    <name>PageSharing</name>
    <message>
        <source>L’export est en clair, avec les pièces jointes.</source>
        <translation>The export is unencrypted, attachments included.</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Export</translation>
    </message>
</context>
<context>
    <name>PlaybackController</name>
    <message>
        <source>Lecture interrompue : %1</source>
        <translation>Playback interrupted: %1</translation>
    </message>
    <message>
        <source>fichier introuvable</source>
        <translation>file not found</translation>
    </message>
    <message>
        <source>aucune piste audio lisible</source>
        <translation>no readable audio track</translation>
    </message>
    <message>
        <source>aucune sortie audio disponible</source>
        <translation>no audio output available</translation>
    </message>
    <message>
        <source>sortie audio refusée</source>
        <translation>audio output refused</translation>
    </message>
</context>
<context>
    <name>PrivacySettingsPage</name>
    <message>
        <source>L’empreinte digitale ou le mot de passe de cet ordinateur protège l’ouverture de l’application. Le contenu est masqué lorsque l’app est inactive. Le délai choisi règle la demande d’authentification.</source>
        <translation>The fingerprint or the password of this computer protects opening the application. The content is hidden while the app is inactive. The chosen delay sets when authentication is asked again.</translation>
    </message>
    <message>
        <source>Configurez un mot de passe de session sur cet ordinateur pour verrouiller l’application.</source>
        <translation>Set a session password on this computer to lock the application.</translation>
    </message>
</context>
<context>
    <name>RecordingController</name>
    <message>
        <source>La synchronisation remplace le coffre en ce moment. Réessayez dans un instant.</source>
        <translation>Sync is replacing the vault right now. Try again in a moment.</translation>
    </message>
    <message>
        <source>Le micro n&apos;a pas pu démarrer.</source>
        <translation>The microphone could not start.</translation>
    </message>
    <message>
        <source>Un enregistrement est déjà en cours.</source>
        <translation>A recording is already under way.</translation>
    </message>
    <message>
        <source>L&apos;espace disque manque : l&apos;enregistrement s&apos;est arrêté pendant qu&apos;il restait de quoi le conserver. Libérez de la place pour enregistrer à nouveau.</source>
        <translation>The disk is running out of space: the recording stopped while there was still room to keep it. Free some space to record again.</translation>
    </message>
    <message numerus="yes">
        <source>Espace insuffisant : environ %n minutes d&apos;enregistrement disponibles.</source>
        <translation>
            <numerusform>Not enough space: about %n minute of recording available.</numerusform>
            <numerusform>Not enough space: about %n minutes of recording available.</numerusform>
        </translation>
    </message>
    <message>
        <source>Un enregistrement est en cours.</source>
        <translation>A recording is under way.</translation>
    </message>
    <message>
        <source>Aucun micro n&apos;est disponible : branchez-en un et réessayez.</source>
        <translation>No microphone is available: plug one in and try again.</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Écriture</source>
        <translation>Writing</translation>
    </message>
    <message>
        <source>Affichage</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Confidentialité</source>
        <translation>Privacy</translation>
    </message>
    <message>
        <source>Synchronisation</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>Calendriers</source>
        <translation>Calendars</translation>
    </message>
    <message>
        <source>Aide et retour</source>
        <translation>Help and feedback</translation>
    </message>
    <message>
        <source>À propos</source>
        <translation>About</translation>
    </message>
</context>
<context>
    <name>SyncController</name>
    <message>
        <source>L&apos;opération n&apos;a pas pu s&apos;achever.</source>
        <translation>The operation could not finish.</translation>
    </message>
</context>
<context>
    <name>SyncJournalView</name>
    <message>
        <source>Copie du serveur disparue, reconstruite depuis l&apos;appareil</source>
        <translation>Server copy gone, rebuilt from the device</translation>
    </message>
    <message>
        <source>Échec</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>Réussie, avec des anomalies</source>
        <translation>Succeeded, with anomalies</translation>
    </message>
    <message>
        <source>Réussie</source>
        <translation>Succeeded</translation>
    </message>
    <message>
        <source>Demandée</source>
        <translation>Requested</translation>
    </message>
    <message>
        <source>Ouverture</source>
        <translation>Opening</translation>
    </message>
    <message>
        <source>Modification</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Appairage</source>
        <translation>Pairing</translation>
    </message>
    <message>
        <source>Réglage</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>Arrière-plan</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Contrôle</source>
        <translation>Check</translation>
    </message>
    <message numerus="yes">
        <source>%n envoyés</source>
        <translation>
            <numerusform>%n sent</numerusform>
            <numerusform>%n sent</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n reçus</source>
        <translation>
            <numerusform>%n received</numerusform>
            <numerusform>%n received</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n fusionnés</source>
        <translation>
            <numerusform>%n merged</numerusform>
            <numerusform>%n merged</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n mis à la corbeille</source>
        <translation>
            <numerusform>%n moved to the Trash</numerusform>
            <numerusform>%n moved to the Trash</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n en attente</source>
        <translation>
            <numerusform>%n pending</numerusform>
            <numerusform>%n pending</numerusform>
        </translation>
    </message>
    <message>
        <source>Rien à transférer</source>
        <translation>Nothing to transfer</translation>
    </message>
    <message>
        <source>Accès refusé : reconnexion nécessaire.</source>
        <translation>Access refused: sign in again.</translation>
    </message>
    <message>
        <source>Espace du Nextcloud plein.</source>
        <translation>Nextcloud storage full.</translation>
    </message>
    <message>
        <source>Pas de connexion.</source>
        <translation>No connection.</translation>
    </message>
    <message>
        <source>En attente du Wi-Fi.</source>
        <translation>Waiting for Wi-Fi.</translation>
    </message>
    <message>
        <source>Plafond de données mobiles atteint : en attente du Wi-Fi.</source>
        <translation>Mobile data cap reached: waiting for Wi-Fi.</translation>
    </message>
    <message>
        <source>Certificat du serveur refusé.</source>
        <translation>Server certificate refused.</translation>
    </message>
    <message>
        <source>Serveur non pris en charge.</source>
        <translation>Server not supported.</translation>
    </message>
    <message>
        <source>Interrompue ; elle reprendra.</source>
        <translation>Interrupted; it will resume.</translation>
    </message>
    <message>
        <source>Échec.</source>
        <translation>Failed.</translation>
    </message>
    <message numerus="yes">
        <source>%n intacts</source>
        <translation>
            <numerusform>%n intact</numerusform>
            <numerusform>%n intact</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n altérés</source>
        <translation>
            <numerusform>%n damaged</numerusform>
            <numerusform>%n damaged</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n manquants</source>
        <translation>
            <numerusform>%n missing</numerusform>
            <numerusform>%n missing</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n invérifiables</source>
        <translation>
            <numerusform>%n unverifiable</numerusform>
            <numerusform>%n unverifiable</numerusform>
        </translation>
    </message>
    <message>
        <source>Intégrité : %1.</source>
        <translation>Integrity: %1.</translation>
    </message>
    <message>
        <source>Fichier disparu du serveur, renvoyé</source>
        <translation>File gone from the server, sent again</translation>
    </message>
    <message>
        <source>Audio différent entre l&apos;appareil et le serveur</source>
        <translation>Audio differs between the device and the server</translation>
    </message>
    <message>
        <source>Audio introuvable, ici comme sur le serveur</source>
        <translation>Audio not found, here or on the server</translation>
    </message>
    <message>
        <source>Audio illisible sur l&apos;appareil</source>
        <translation>Audio unreadable on the device</translation>
    </message>
    <message>
        <source>Conflit : une version conservée à côté</source>
        <translation>Conflict: one version kept alongside</translation>
    </message>
    <message>
        <source>Fichier abîmé écarté</source>
        <translation>Damaged file set aside</translation>
    </message>
    <message>
        <source>Requête refusée (%1)</source>
        <translation>Request refused (%1)</translation>
    </message>
    <message>
        <source>Requête refusée</source>
        <translation>Request refused</translation>
    </message>
    <message>
        <source>Synchronisation inachevée</source>
        <translation>Sync unfinished</translation>
    </message>
    <message>
        <source>Un autre coffre occupe ce dossier</source>
        <translation>Another vault occupies this folder</translation>
    </message>
    <message>
        <source>Anomalie</source>
        <translation>Anomaly</translation>
    </message>
    <message>
        <source>Le serveur a répondu %1.</source>
        <translation>The server answered %1.</translation>
    </message>
    <message>
        <source>Rien n&apos;a pu être vérifié</source>
        <translation>Nothing could be verified</translation>
    </message>
</context>
<context>
    <name>SyncSettingsView</name>
    <message>
        <source>%1 sur %2</source>
        <translation>%1 of %2</translation>
    </message>
</context>
<context>
    <name>SystemError</name>
    <message>
        <source>fichier ou dossier introuvable</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>un fichier de ce nom existe déjà</source>
        <translation>a file of that name already exists</translation>
    </message>
    <message>
        <source>accès refusé</source>
        <translation>access denied</translation>
    </message>
    <message>
        <source>espace disque insuffisant</source>
        <translation>not enough disk space</translation>
    </message>
    <message>
        <source>c&apos;est un dossier, pas un fichier</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>un élément du chemin n&apos;est pas un dossier</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>le disque est en lecture seule</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>le fichier est trop volumineux</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>erreur d&apos;entrée-sortie</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>nom de fichier trop long</source>
        <translation>file name too long</translation>
    </message>
    <message>
        <source>le dossier n&apos;est pas vide</source>
        <translation>the folder is not empty</translation>
    </message>
    <message>
        <source>déplacement impossible entre deux volumes</source>
        <translation>cannot move between two volumes</translation>
    </message>
    <message>
        <source>trop de liens symboliques</source>
        <translation>too many symbolic links</translation>
    </message>
    <message>
        <source>opération non valable pour ce fichier</source>
        <translation>operation not valid for this file</translation>
    </message>
    <message>
        <source>erreur système %1 (%2)</source>
        <translation>system error %1 (%2)</translation>
    </message>
    <message>
        <source>erreur inattendue (%1)</source>
        <translation>unexpected error (%1)</translation>
    </message>
</context>
<context>
    <name>VaultExporter</name>
    <message>
        <source>Son audio n&apos;est pas encore sur cet appareil.</source>
        <translation>Its audio is not on this device yet.</translation>
    </message>
    <message>
        <source>Pas assez de place : l&apos;export demande environ %1, il en reste %2.</source>
        <translation>Not enough space: the export needs about %1, %2 is left.</translation>
    </message>
</context>
<context>
    <name>brivalen::AboutSettingsPage</name>
    <message>
        <source>À propos</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Brivalen n’envoie ni mesure d’audience ni rapport de plantage. Vos souvenirs restent sur l’appareil et le Nextcloud choisi. Les images distantes ne sont chargées que sur votre demande.</source>
        <translation>Brivalen sends no analytics and no crash reports. Your memories stay on the device and the Nextcloud you chose. Remote images are loaded only when you ask.</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Revoir l&apos;accueil</source>
        <translation>Show the welcome again</translation>
    </message>
    <message>
        <source>Tout supprimer…</source>
        <translation>Erase Everything…</translation>
    </message>
</context>
<context>
    <name>brivalen::ActivityView</name>
    <message>
        <source>Partager le souvenir</source>
        <translation>Share the memory</translation>
    </message>
    <message>
        <source>L’export est en clair, avec les pièces jointes.</source>
        <translation>The export is unencrypted, attachments included.</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Partager</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>Afficher dans le gestionnaire de fichiers</source>
        <translation>Show in the file manager</translation>
    </message>
    <message>
        <source>Envoyer par e-mail</source>
        <translation>Send by e-mail</translation>
    </message>
</context>
<context>
    <name>brivalen::AppEnvironment</name>
    <message>
        <source>Brivalen ne trouve aucun dossier de données pour y garder le coffre. Vérifiez que votre dossier personnel est accessible.</source>
        <translation>Brivalen cannot find a data folder to keep the vault in. Check that your home folder is accessible.</translation>
    </message>
    <message>
        <source>Le coffre n&apos;a pas pu être préparé : %1</source>
        <translation>The vault could not be prepared: %1</translation>
    </message>
</context>
<context>
    <name>brivalen::AppLockController</name>
    <message>
        <source>Ouvrir Brivalen</source>
        <translation>Open Brivalen</translation>
    </message>
    <message>
        <source>Activer le verrouillage de Brivalen</source>
        <translation>Turn on the Brivalen lock</translation>
    </message>
</context>
<context>
    <name>brivalen::AppLockView</name>
    <message>
        <source>Brivalen est verrouillé</source>
        <translation>Brivalen is locked</translation>
    </message>
    <message>
        <source>Déverrouiller</source>
        <translation>Unlock</translation>
    </message>
    <message>
        <source>Enregistrer sans déverrouiller</source>
        <translation>Record without unlocking</translation>
    </message>
</context>
<context>
    <name>brivalen::BrivalenCommands</name>
    <message>
        <source>&amp;Fichier</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>É&amp;dition</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Présentation</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Aide</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Nouvelle fenêtre</source>
        <translation>New Window</translation>
    </message>
    <message>
        <source>Capture rapide</source>
        <translation>Quick Capture</translation>
    </message>
    <message>
        <source>Écrire un souvenir</source>
        <translation>Write a Memory</translation>
    </message>
    <message>
        <source>Nouvelle page</source>
        <translation>New Page</translation>
    </message>
    <message>
        <source>Dictaphone</source>
        <translation>Dictaphone</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Exporter la page en Markdown…</source>
        <translation>Export Page as Markdown…</translation>
    </message>
    <message>
        <source>Importer des notes Markdown…</source>
        <translation>Import Markdown Notes…</translation>
    </message>
    <message>
        <source>Importer des fichiers audio</source>
        <translation>Import Audio Files</translation>
    </message>
    <message>
        <source>Exporter le coffre</source>
        <translation>Export the Vault</translation>
    </message>
    <message>
        <source>Déplacer des pages…</source>
        <translation>Move Pages…</translation>
    </message>
    <message>
        <source>Ouvrir une note</source>
        <translation>Open a Note</translation>
    </message>
    <message>
        <source>Espace de travail</source>
        <translation>Workspace</translation>
    </message>
    <message>
        <source>Aller à aujourd&apos;hui</source>
        <translation>Go to Today</translation>
    </message>
    <message>
        <source>Statistiques</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Lieux</source>
        <translation>Places</translation>
    </message>
    <message>
        <source>Corbeille</source>
        <translation>Trash</translation>
    </message>
    <message>
        <source>Agrandir le texte</source>
        <translation>Larger Text</translation>
    </message>
    <message>
        <source>Réduire le texte</source>
        <translation>Smaller Text</translation>
    </message>
    <message>
        <source>Rechercher</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Rechercher partout</source>
        <translation>Search Everywhere</translation>
    </message>
    <message>
        <source>Aide Brivalen</source>
        <translation>Brivalen Help</translation>
    </message>
    <message>
        <source>Réglages…</source>
        <translation>Settings…</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Quit</translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarAccountEditor</name>
    <message>
        <source>Nouveau compte</source>
        <translation>New account</translation>
    </message>
    <message>
        <source>Compte de calendrier</source>
        <translation>Calendar account</translation>
    </message>
    <message>
        <source>Serveur</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Mot de passe d&apos;application</source>
        <translation>App password</translation>
    </message>
    <message>
        <source>Nouveau mot de passe (facultatif)</source>
        <translation>New password (optional)</translation>
    </message>
    <message>
        <source>Nom du compte</source>
        <translation>Account name</translation>
    </message>
    <message>
        <source>Adresse du serveur</source>
        <translation>Server address</translation>
    </message>
    <message>
        <source>Identifiant</source>
        <translation>Identifier</translation>
    </message>
    <message>
        <source>Un mot de passe d&apos;application, et non celui du compte : il se révoque sans toucher au reste. L&apos;adresse doit être en HTTPS.</source>
        <translation>An app password, not the account&apos;s: it can be revoked without touching the rest. The address must use HTTPS.</translation>
    </message>
    <message>
        <source>Vérifier et lister les calendriers</source>
        <translation>Check and list the calendars</translation>
    </message>
    <message>
        <source>Vérification…</source>
        <translation>Checking…</translation>
    </message>
    <message>
        <source>Retirer ce compte</source>
        <translation>Remove this account</translation>
    </message>
    <message>
        <source>Retirer ce compte ?</source>
        <translation>Remove this account?</translation>
    </message>
    <message>
        <source>Retirer</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Le calendrier reste sur le serveur. Seuls le compte, son mot de passe et son cache local sont oubliés.</source>
        <translation>The calendar stays on the server. Only the account, its password and its local cache are forgotten.</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Cette adresse n&apos;est pas valide.</source>
        <translation>This address is not valid.</translation>
    </message>
    <message>
        <source>L&apos;adresse doit être en HTTPS.</source>
        <translation>The address must use HTTPS.</translation>
    </message>
    <message>
        <source>Identifiant ou mot de passe refusé.</source>
        <translation>Login or password refused.</translation>
    </message>
    <message>
        <source>Ce serveur n&apos;a pas répondu comme un serveur CalDAV.</source>
        <translation>This server did not answer like a CalDAV server.</translation>
    </message>
    <message>
        <source>Événements</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>Tâches</source>
        <translation>Tasks</translation>
    </message>
    <message>
        <source>Lecture seule</source>
        <translation>Read only</translation>
    </message>
    <message>
        <source>Le serveur a répondu, mais n&apos;offre aucun calendrier.</source>
        <translation>The server answered, but offers no calendar.</translation>
    </message>
    <message>
        <source>Calendriers à afficher</source>
        <translation>Calendars to show</translation>
    </message>
    <message>
        <source>Rien n&apos;est coché par défaut : Brivalen n&apos;affiche que ce que vous choisissez.</source>
        <translation>Nothing is ticked by default: Brivalen shows only what you choose.</translation>
    </message>
    <message>
        <source>Aucun calendrier accessible en écriture.</source>
        <translation>No writable calendar.</translation>
    </message>
    <message>
        <source>Brivalen affichera ce calendrier sans y rien créer.</source>
        <translation>Brivalen will show this calendar without creating anything in it.</translation>
    </message>
    <message>
        <source>Ne rien créer</source>
        <translation>Create nothing</translation>
    </message>
    <message>
        <source>Nouveaux événements</source>
        <translation>New events</translation>
    </message>
    <message>
        <source>Nouvelles tâches</source>
        <translation>New tasks</translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarConflictView</name>
    <message>
        <source>Modifications en conflit</source>
        <translation>Conflicting changes</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Ici : supprimé</source>
        <translation>Here: deleted</translation>
    </message>
    <message>
        <source>Ici</source>
        <translation>Here</translation>
    </message>
    <message>
        <source>Suppression</source>
        <translation>Deletion</translation>
    </message>
    <message>
        <source>Sur le serveur</source>
        <translation>On the server</translation>
    </message>
    <message>
        <source>L&apos;objet n&apos;y est plus.</source>
        <translation>The item is no longer there.</translation>
    </message>
    <message>
        <source>Version inconnue : elle n&apos;a pas pu être relue.</source>
        <translation>Unknown version: it could not be read.</translation>
    </message>
    <message>
        <source>Objet du calendrier</source>
        <translation>Calendar item</translation>
    </message>
    <message>
        <source>Aucune modification en attente de décision.</source>
        <translation>No change waiting for a decision.</translation>
    </message>
    <message>
        <source>Garder ma version</source>
        <translation>Keep mine</translation>
    </message>
    <message>
        <source>Garder celle du serveur</source>
        <translation>Keep the server&apos;s</translation>
    </message>
    <message>
        <source>L&apos;objet a disparu du serveur. Garder votre version le recrée ; garder celle du serveur abandonne votre modification.</source>
        <translation>The item has disappeared from the server. Keeping your version creates it again; keeping the server&apos;s drops your change.</translation>
    </message>
    <message>
        <source>Un autre client a modifié cet objet depuis votre dernière lecture. Rien n&apos;a été écrasé.</source>
        <translation>Another client changed this item since you last read it. Nothing was overwritten.</translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarController</name>
    <message>
        <source>Les comptes de calendrier n&apos;ont pas pu être relus : %1</source>
        <translation>The calendar accounts could not be read: %1</translation>
    </message>
    <message>
        <source>Les modifications de calendrier en attente n&apos;ont pas pu être relues : %1</source>
        <translation>The pending calendar changes could not be read: %1</translation>
    </message>
    <message>
        <source>Les comptes de calendrier n&apos;ont pas pu être enregistrés : %1</source>
        <translation>The calendar accounts could not be saved: %1</translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarDayDetailView</name>
    <message>
        <source>Aucun événement ce jour-là.</source>
        <translation>No event that day.</translation>
    </message>
    <message>
        <source>Nouvel événement</source>
        <translation>New event</translation>
    </message>
    <message numerus="yes">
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
        <source>+ %1</source>
        <translation>+ %1</translation>
    </message>
    <message numerus="yes">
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
        <source>Nouvel événement</source>
        <translation>New event</translation>
    </message>
    <message>
        <source>Nouvelle tâche</source>
        <translation>New task</translation>
    </message>
    <message>
        <source>Modifier l&apos;événement</source>
        <translation>Edit the event</translation>
    </message>
    <message>
        <source>Modifier la tâche</source>
        <translation>Edit the task</translation>
    </message>
    <message>
        <source>Titre de l&apos;événement</source>
        <translation>Event title</translation>
    </message>
    <message>
        <source>Titre de la tâche</source>
        <translation>Task title</translation>
    </message>
    <message>
        <source>Toute la journée</source>
        <translation>All day</translation>
    </message>
    <message>
        <source>Début</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Fin</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Un jour entier reste un jour : Brivalen ne lui donne pas d&apos;heure.</source>
        <translation>An all-day event stays a day: Brivalen gives it no time.</translation>
    </message>
    <message>
        <source>Avec une échéance</source>
        <translation>With a due date</translation>
    </message>
    <message>
        <source>Jour entier</source>
        <translation>All day</translation>
    </message>
    <message>
        <source>À faire</source>
        <translation>To do</translation>
    </message>
    <message>
        <source>En cours</source>
        <translation>In progress</translation>
    </message>
    <message>
        <source>Terminé</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Annulé</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>Échéance</source>
        <translation>Due</translation>
    </message>
    <message>
        <source>État</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Lieu</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Catégories, séparées par des virgules</source>
        <translation>Categories, separated by commas</translation>
    </message>
    <message>
        <source>Où l&apos;enregistrer</source>
        <translation>Where to save it</translation>
    </message>
    <message>
        <source>Aucun calendrier n&apos;est désigné pour les nouveaux objets de ce type. Choisissez-en un dans les réglages.</source>
        <translation>No calendar is set for new items of this kind. Choose one in the settings.</translation>
    </message>
    <message>
        <source>Calendrier</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Supprimer cet objet ?</source>
        <translation>Delete this item?</translation>
    </message>
    <message>
        <source>Il sera retiré du calendrier sur le serveur.</source>
        <translation>It will be removed from the calendar on the server.</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>La suppression part au serveur à la prochaine passe.</source>
        <translation>The deletion goes to the server at the next pass.</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarOccurrenceView</name>
    <message>
        <source>Rappel</source>
        <translation>Reminder</translation>
    </message>
    <message>
        <source>Événement</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>Calendrier</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Horaire</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Lieu</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>État</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Catégories</source>
        <translation>Categories</translation>
    </message>
    <message>
        <source>Modification</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Brivalen n&apos;ouvre pas cet objet à la modification.</source>
        <translation>Brivalen does not open this item for editing.</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarOverviewHeader</name>
    <message>
        <source>Vue du calendrier</source>
        <translation>Calendar view</translation>
    </message>
    <message>
        <source>Jour</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Semaine</source>
        <translation>Week</translation>
    </message>
    <message>
        <source>Mois</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Année</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Précédent</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Aujourd’hui</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Suivant</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarOverviewView</name>
    <message>
        <source>Actualiser</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Conflits</source>
        <translation>Conflicts</translation>
    </message>
    <message>
        <source>Nouvel événement</source>
        <translation>New event</translation>
    </message>
    <message>
        <source>Calendrier</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>Lecture du calendrier en cours</source>
        <translation>Reading the calendar</translation>
    </message>
    <message>
        <source>Aucun calendrier</source>
        <translation>No calendar</translation>
    </message>
    <message>
        <source>Aucun compte de calendrier n&apos;est configuré.</source>
        <translation>No calendar account is set up.</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message numerus="yes">
        <source>%n objet(s) illisible(s) : fuseau inconnu ou contenu refusé.</source>
        <translation>
            <numerusform>%n unreadable item: unknown time zone or refused content.</numerusform>
            <numerusform>%n unreadable items: unknown time zone or refused content.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarResizeHandleItem</name>
    <message>
        <source>Début</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Fin</source>
        <translation>End</translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarSettingsView</name>
    <message>
        <source>Calendriers et tâches</source>
        <translation>Calendars and tasks</translation>
    </message>
    <message>
        <source>Jamais relu</source>
        <translation>Never read</translation>
    </message>
    <message>
        <source>Relu %1</source>
        <translation>Read %1</translation>
    </message>
    <message>
        <source>Événements et tâches</source>
        <translation>Events and tasks</translation>
    </message>
    <message>
        <source>Tâches</source>
        <translation>Tasks</translation>
    </message>
    <message>
        <source>Événements</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>Rien de connu</source>
        <translation>Nothing known</translation>
    </message>
    <message>
        <source>Brivalen lit les calendriers et les listes de tâches au format CalDAV : Nextcloud, ownCloud, Radicale, Baïkal, SOGo, Fastmail, iCloud avec un mot de passe d&apos;application.</source>
        <translation>Brivalen reads calendars and task lists in the CalDAV format: Nextcloud, ownCloud, Radicale, Baïkal, SOGo, Fastmail, iCloud with an app password.</translation>
    </message>
    <message>
        <source>Aucun calendrier désigné pour les nouveaux objets : Brivalen affiche sans rien créer.</source>
        <translation>No calendar set for new items: Brivalen shows without creating anything.</translation>
    </message>
    <message>
        <source>Aucun calendrier choisi : rien n&apos;est affiché.</source>
        <translation>No calendar chosen: nothing is shown.</translation>
    </message>
    <message>
        <source>Un autre client a modifié ces objets depuis votre dernière lecture. Rien n&apos;a été écrasé.</source>
        <translation>Another client changed these items since you last read them. Nothing was overwritten.</translation>
    </message>
    <message>
        <source>Ajouter un compte</source>
        <translation>Add an account</translation>
    </message>
    <message>
        <source>Relire maintenant</source>
        <translation>Read now</translation>
    </message>
    <message>
        <source>Google Agenda n&apos;est pas pris en charge : il demande une autorisation OAuth que Brivalen ne sait pas donner.</source>
        <translation>Google Calendar is not supported: it requires an OAuth authorization that Brivalen cannot give.</translation>
    </message>
    <message numerus="yes">
        <source>%n modification(s) à trancher</source>
        <translation>
            <numerusform>%n change to decide</numerusform>
            <numerusform>%n changes to decide</numerusform>
        </translation>
    </message>
    <message numerus="yes">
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
        <source>Calendriers</source>
        <translation>Calendars</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Tout afficher</source>
        <translation>Show all</translation>
    </message>
    <message>
        <source>Tout masquer</source>
        <translation>Hide all</translation>
    </message>
    <message>
        <source>Masqué</source>
        <translation>Hidden</translation>
    </message>
    <message>
        <source>Affiché</source>
        <translation>Shown</translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarTaskListView</name>
    <message>
        <source>Conflits</source>
        <translation>Conflicts</translation>
    </message>
    <message>
        <source>Rappels</source>
        <translation>Reminders</translation>
    </message>
    <message>
        <source>Actualiser</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Nouveau rappel</source>
        <translation>New reminder</translation>
    </message>
    <message>
        <source>Rechercher un rappel</source>
        <translation>Search reminders</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Marquer comme à faire</source>
        <translation>Mark as to do</translation>
    </message>
    <message>
        <source>Marquer comme terminé</source>
        <translation>Mark as completed</translation>
    </message>
    <message>
        <source>Lecture du calendrier en cours…</source>
        <translation>Reading the calendar…</translation>
    </message>
    <message>
        <source>Aucun résultat pour « %1 »</source>
        <translation>No results for “%1”</translation>
    </message>
    <message>
        <source>Vérifiez l&apos;orthographe ou essayez une autre recherche.</source>
        <translation>Check the spelling or try another search.</translation>
    </message>
    <message>
        <source>Aucun rappel terminé</source>
        <translation>No completed reminder</translation>
    </message>
    <message>
        <source>Aucun rappel à afficher</source>
        <translation>No reminder to show</translation>
    </message>
    <message>
        <source>Changez de filtre ou ajoutez un rappel.</source>
        <translation>Change the filter or add a reminder.</translation>
    </message>
    <message>
        <source>Aucun rappel</source>
        <translation>No reminder</translation>
    </message>
    <message>
        <source>Aucun compte de calendrier n&apos;est configuré.</source>
        <translation>No calendar account is set up.</translation>
    </message>
    <message>
        <source>Rappel terminé.</source>
        <translation>Reminder completed.</translation>
    </message>
    <message>
        <source>Rappel rouvert.</source>
        <translation>Reminder reopened.</translation>
    </message>
    <message>
        <source>La modification n’a pas pu être enregistrée.</source>
        <translation>The change could not be saved.</translation>
    </message>
    <message>
        <source>Le rappel a changé entre-temps. Ouvrez-le pour vérifier son état.</source>
        <translation>The reminder changed in the meantime. Open it to check its state.</translation>
    </message>
    <message>
        <source>Opération impossible</source>
        <translation>Operation not possible</translation>
    </message>
    <message numerus="yes">
        <source>%n modification(s) en attente d&apos;envoi.</source>
        <translation>
            <numerusform>%n change waiting to be sent.</numerusform>
            <numerusform>%n changes waiting to be sent.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n objet(s) illisible(s) : fuseau inconnu ou contenu refusé.</source>
        <translation>
            <numerusform>%n unreadable item: unknown time zone or refused content.</numerusform>
            <numerusform>%n unreadable items: unknown time zone or refused content.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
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
        <source>Toute la journée</source>
        <translation>All day</translation>
    </message>
    <message>
        <source>Sur plusieurs jours</source>
        <translation>Over several days</translation>
    </message>
    <message>
        <source>+ %1</source>
        <translation>+ %1</translation>
    </message>
</context>
<context>
    <name>brivalen::DisplaySettingsPage</name>
    <message>
        <source>Affichage</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>La taille du système reste la référence ; les autres valeurs ne changent que Brivalen.</source>
        <translation>The system size stays the reference; the other values change only Brivalen.</translation>
    </message>
    <message>
        <source>Apparence du système</source>
        <translation>System appearance</translation>
    </message>
    <message>
        <source>Clair</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Sombre</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>Apparence</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>Taille du système</source>
        <translation>System size</translation>
    </message>
    <message>
        <source>Normale</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Grande</source>
        <translation>Large</translation>
    </message>
    <message>
        <source>Très grande</source>
        <translation>Very large</translation>
    </message>
    <message>
        <source>Taille du texte</source>
        <translation>Text size</translation>
    </message>
    <message>
        <source>Langue et autorisations</source>
        <translation>Language and permissions</translation>
    </message>
    <message>
        <source>Langue du système</source>
        <translation>System language</translation>
    </message>
    <message>
        <source>Langue</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Autorisé</source>
        <translation>Allowed</translation>
    </message>
    <message>
        <source>Refusé</source>
        <translation>Denied</translation>
    </message>
    <message>
        <source>Micro</source>
        <translation>Microphone</translation>
    </message>
</context>
<context>
    <name>brivalen::EraseEverythingView</name>
    <message>
        <source>Tout supprimer</source>
        <translation>Erase Everything</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Les brouillons enregistrés sur cet appareil</source>
        <translation>The drafts saved on this device</translation>
    </message>
    <message>
        <source>Les copies de sécurité locales des coffres</source>
        <translation>The local backup copies of vaults</translation>
    </message>
    <message>
        <source>Le coffre sur %1, dossier « %2 » : souvenirs et corbeille</source>
        <translation>The vault on %1, folder “%2”: memories and trash</translation>
    </message>
    <message>
        <source>Le mot de passe d&apos;application Nextcloud, dans le trousseau de cet appareil</source>
        <translation>The Nextcloud app password, in this device&apos;s keyring</translation>
    </message>
    <message>
        <source>L&apos;état et le journal de synchronisation, les réglages de l&apos;application</source>
        <translation>The sync state and history, the application&apos;s settings</translation>
    </message>
    <message>
        <source>La corbeille de Nextcloud et les versions qu&apos;il conserve : le dossier y reste jusqu&apos;à ce qu&apos;elle soit vidée. Videz-la depuis Nextcloud.</source>
        <translation>Nextcloud&apos;s trash and the versions it keeps: the folder stays there until the trash is emptied. Empty it from Nextcloud.</translation>
    </message>
    <message>
        <source>Les sauvegardes de %1, qui dépendent de son administrateur.</source>
        <translation>The backups of %1, which depend on its administrator.</translation>
    </message>
    <message>
        <source>Le mot de passe d&apos;application sur le serveur : révoquez-le dans Nextcloud, Paramètres personnels › Sécurité.</source>
        <translation>The app password on the server: revoke it in Nextcloud, Personal settings › Security.</translation>
    </message>
    <message>
        <source>Les exports que vous avez faits, là où vous les avez rangés.</source>
        <translation>The exports you made, wherever you put them.</translation>
    </message>
    <message>
        <source>Les sauvegardes de cet ordinateur qui contiennent déjà le coffre.</source>
        <translation>This computer&apos;s backups that already contain the vault.</translation>
    </message>
    <message>
        <source>Nextcloud refuse l&apos;accès de cet appareil.</source>
        <translation>Nextcloud refuses access to this device.</translation>
    </message>
    <message>
        <source>Pas de connexion au serveur.</source>
        <translation>No connection to the server.</translation>
    </message>
    <message>
        <source>Erreur inattendue.</source>
        <translation>Unexpected error.</translation>
    </message>
    <message>
        <source>La suppression n&apos;est pas allée au bout : %1 Relancez-la.</source>
        <translation>The erase did not complete: %1 Run it again.</translation>
    </message>
    <message>
        <source>Le serveur n&apos;a pas pu être vidé</source>
        <translation>The server could not be emptied</translation>
    </message>
    <message>
        <source>%1 Rien n&apos;a encore été supprimé.</source>
        <translation>%1 Nothing has been erased yet.</translation>
    </message>
    <message>
        <source>Réessayer</source>
        <translation>Try Again</translation>
    </message>
    <message>
        <source>Supprimer seulement sur cet appareil</source>
        <translation>Erase on This Device Only</translation>
    </message>
    <message>
        <source>Supprimer définitivement tous vos souvenirs ?</source>
        <translation>Permanently erase all your memories?</translation>
    </message>
    <message>
        <source>Cette opération ne peut pas être annulée.</source>
        <translation>This cannot be undone.</translation>
    </message>
    <message>
        <source>Ce qui sera supprimé</source>
        <translation>What will be erased</translation>
    </message>
    <message>
        <source>Ce qui échappe à Brivalen</source>
        <translation>What Brivalen cannot reach</translation>
    </message>
    <message>
        <source>Les copies restantes</source>
        <translation>Remaining copies</translation>
    </message>
    <message>
        <source>Vos souvenirs ne sont pas chiffrés : les copies qui subsistent restent lisibles par qui y accède.</source>
        <translation>Your memories are not encrypted: any remaining copies stay readable by whoever can access them.</translation>
    </message>
    <message>
        <source>Un enregistrement est en cours : arrêtez-le d&apos;abord.</source>
        <translation>A recording is in progress: stop it first.</translation>
    </message>
    <message>
        <source>Tout supprimer…</source>
        <translation>Erase Everything…</translation>
    </message>
    <message>
        <source>Suppression sur le serveur…</source>
        <translation>Erasing on the server…</translation>
    </message>
    <message>
        <source>Suppression sur cet appareil…</source>
        <translation>Erasing on this device…</translation>
    </message>
    <message numerus="yes">
        <source>%n entrée(s) du journal avec leur texte et leurs photos</source>
        <translation>
            <numerusform>%n journal entry with its text and photos</numerusform>
            <numerusform>%n journal entries with their text and photos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n souvenir(s) sur cet appareil, soit %1</source>
        <translation>
            <numerusform>%n memory on this device, totalling %1</numerusform>
            <numerusform>%n memories on this device, totalling %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n souvenir(s) dans la corbeille</source>
        <translation>
            <numerusform>%n memory in the trash</numerusform>
            <numerusform>%n memories in the trash</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n enregistrement(s) interrompu(s) pas encore récupéré(s)</source>
        <translation>
            <numerusform>%n interrupted recording not yet recovered</numerusform>
            <numerusform>%n interrupted recordings not yet recovered</numerusform>
        </translation>
    </message>
    <message numerus="yes">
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
        <source>Les versions du journal n&apos;ont pas pu être vérifiées. Aucun historique n&apos;a été supprimé.</source>
        <translation>The journal versions could not be verified. No history was deleted.</translation>
    </message>
    <message>
        <source>Pas assez de place : l&apos;export demande environ %1, il en reste %2.</source>
        <translation>Not enough space: the export needs about %1, %2 is left.</translation>
    </message>
</context>
<context>
    <name>brivalen::ExportView</name>
    <message>
        <source>Exporter le coffre</source>
        <translation>Export the Vault</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Choisir le dossier et exporter</source>
        <translation>Choose Folder and Export</translation>
    </message>
    <message>
        <source>Son audio n&apos;est pas encore sur cet appareil.</source>
        <translation>Its audio is not on this device yet.</translation>
    </message>
    <message>
        <source>Illisible : le fichier est peut-être abîmé.</source>
        <translation>Unreadable: the file may be damaged.</translation>
    </message>
    <message>
        <source>Terminé</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>%1 sur %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Gardez Brivalen ouvert jusqu&apos;à la fin : un export se poursuit peu de temps en arrière-plan.</source>
        <translation>Keep Brivalen open until the end: an export only continues briefly in the background.</translation>
    </message>
    <message>
        <source>Export en cours</source>
        <translation>Exporting</translation>
    </message>
    <message>
        <source>Arrêter l&apos;export</source>
        <translation>Stop Export</translation>
    </message>
    <message>
        <source>Le dossier contient aussi LISEZMOI.txt, qui explique son contenu, et index.csv, la liste des souvenirs pour un tableur.</source>
        <translation>The folder also contains LISEZMOI.txt, which explains its contents, and index.csv, the list of memories for a spreadsheet.</translation>
    </message>
    <message>
        <source>Afficher dans le gestionnaire de fichiers</source>
        <translation>Show in the file manager</translation>
    </message>
    <message>
        <source>Entrées du journal exportées</source>
        <translation>Journal entries exported</translation>
    </message>
    <message>
        <source>Le dossier Journal contient le texte, les photos JPEG et les métadonnées de vos entrées.</source>
        <translation>The Journal folder contains the text, JPEG photos and metadata of your entries.</translation>
    </message>
    <message>
        <source>%1 dans « %2 ».</source>
        <translation>%1 to “%2”.</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Non exportés</source>
        <translation>Not exported</translation>
    </message>
    <message>
        <source>Tous vos souvenirs sont copiés dans le dossier de votre choix — sur cet appareil, dans un autre nuage, sur une clé —, avec leurs titres, tags, notes et repères, dans une arborescence lisible sans Brivalen.</source>
        <translation>All your memories are copied into the folder of your choice — on this device, another cloud, a USB stick — with their titles, tags, notes and markers, in a tree readable without Brivalen.</translation>
    </message>
    <message>
        <source>La corbeille n&apos;est pas exportée.</source>
        <translation>The trash is not exported.</translation>
    </message>
    <message>
        <source>Souvenirs vocaux</source>
        <translation>Voice memories</translation>
    </message>
    <message>
        <source>Entrées du journal</source>
        <translation>Journal entries</translation>
    </message>
    <message>
        <source>Taille estimée</source>
        <translation>Estimated size</translation>
    </message>
    <message>
        <source>L’export est en clair. Toute personne ayant accès au dossier peut lire les notes et leurs pièces jointes. Brivalen ne peut plus effacer cette copie.</source>
        <translation>The export is unencrypted. Anyone with access to the folder can read the notes and their attachments. Brivalen can no longer erase this copy.</translation>
    </message>
    <message>
        <source>Export arrêté. Ce qui était déjà exporté reste dans le dossier.</source>
        <translation>Export stopped. What was already exported stays in the folder.</translation>
    </message>
    <message>
        <source>Brivalen y crée un dossier daté ; rien de ce qui s&apos;y trouve déjà n&apos;est modifié.</source>
        <translation>Brivalen creates a dated folder there; nothing already in it is changed.</translation>
    </message>
    <message>
        <source>Aucun souvenir à exporter pour l&apos;instant.</source>
        <translation>No memories to export yet.</translation>
    </message>
    <message numerus="yes">
        <source>%n souvenirs exportés</source>
        <translation>
            <numerusform>%n memory exported</numerusform>
            <numerusform>%n memories exported</numerusform>
        </translation>
    </message>
    <message numerus="yes">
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
        <source>Aucune application de messagerie</source>
        <translation>No mail application</translation>
    </message>
    <message>
        <source>Écrivez-nous à </source>
        <translation>Write to us at </translation>
    </message>
    <message>
        <source>Copier l&apos;adresse</source>
        <translation>Copy the address</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Nous écrire</source>
        <translation>Write to us</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Informations jointes</source>
        <translation>Attached information</translation>
    </message>
    <message>
        <source>Ces lignes partent dans le corps du message. Vous pouvez les modifier ou les effacer avant l&apos;envoi.</source>
        <translation>These lines go in the body of the message. You can change or delete them before sending.</translation>
    </message>
    <message>
        <source>Aucune donnée n&apos;est transmise par l&apos;application. Le message part depuis votre compte, avec ce que vous y laissez.</source>
        <translation>The application transmits no data. The message leaves from your own account, with what you leave in it.</translation>
    </message>
    <message>
        <source>Envoyer</source>
        <translation>Send</translation>
    </message>
</context>
<context>
    <name>brivalen::HelpSettingsPage</name>
    <message>
        <source>Aide et retour</source>
        <translation>Help and feedback</translation>
    </message>
    <message>
        <source>Votre message s&apos;ouvre dans votre application de messagerie, prérempli et modifiable. Rien n&apos;est envoyé automatiquement.</source>
        <translation>Your message opens in your mail application, prefilled and editable. Nothing is sent automatically.</translation>
    </message>
    <message>
        <source>Signaler un problème</source>
        <translation>Report a problem</translation>
    </message>
    <message>
        <source>Suggérer une amélioration</source>
        <translation>Suggest an improvement</translation>
    </message>
</context>
<context>
    <name>brivalen::HelpWindow</name>
    <message>
        <source>Aide Brivalen</source>
        <translation>Brivalen Help</translation>
    </message>
</context>
<context>
    <name>brivalen::ImportView</name>
    <message>
        <source>Importer</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Archive, converti sans perte</source>
        <translation>Archive, converted losslessly</translation>
    </message>
    <message>
        <source>Voix, gardé tel quel</source>
        <translation>Voice, kept as is</translation>
    </message>
    <message>
        <source>Voix, converti en AAC</source>
        <translation>Voice, converted to AAC</translation>
    </message>
    <message numerus="yes">
        <source>%n souvenirs importés.</source>
        <translation>
            <numerusform>%n memory imported.</numerusform>
            <numerusform>%n memories imported.</numerusform>
        </translation>
    </message>
    <message>
        <source>Aucun fichier importé.</source>
        <translation>No file imported.</translation>
    </message>
    <message numerus="yes">
        <source>%n fichiers à importer.</source>
        <translation>
            <numerusform>%n file to import.</numerusform>
            <numerusform>%n files to import.</numerusform>
        </translation>
    </message>
    <message>
        <source>Aucun fichier à importer.</source>
        <translation>No file to import.</translation>
    </message>
    <message>
        <source>Les fichiers d&apos;origine ne sont pas modifiés. Un mémo vocal compressé entre tel quel ; les autres formats sont convertis au format du coffre.</source>
        <translation>The original files are not changed. A compressed voice memo goes in as is; other formats are converted to the vault&apos;s format.</translation>
    </message>
    <message>
        <source>Importer ce fichier</source>
        <translation>Import this file</translation>
    </message>
    <message>
        <source>Titre</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Enregistré le</source>
        <translation>Recorded on</translation>
    </message>
    <message>
        <source>Date à vérifier : le fichier ne dit pas quand il a été enregistré, et elle ne se modifiera plus après l&apos;import.</source>
        <translation>Date to check: the file does not say when it was recorded, and it can no longer be changed after the import.</translation>
    </message>
    <message>
        <source>Durée</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Qualité</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>Import en cours…</source>
        <translation>Importing…</translation>
    </message>
    <message>
        <source>Lecture du fichier…</source>
        <translation>Reading the file…</translation>
    </message>
    <message>
        <source>Importé</source>
        <translation>Imported</translation>
    </message>
    <message>
        <source>Importé : « %1 »</source>
        <translation>Imported: “%1”</translation>
    </message>
    <message>
        <source>Ressemble à « %1 », enregistré le %2. Déjà importé ?</source>
        <translation>Looks like “%1”, recorded on %2. Already imported?</translation>
    </message>
    <message>
        <source>Terminé</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalAgendaNavigation</name>
    <message>
        <source>Date du journal</source>
        <translation>Journal date</translation>
    </message>
    <message>
        <source>Aujourd’hui</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Mois précédent</source>
        <translation>Previous month</translation>
    </message>
    <message>
        <source>Semaine précédente</source>
        <translation>Previous week</translation>
    </message>
    <message>
        <source>Mois suivant</source>
        <translation>Next month</translation>
    </message>
    <message>
        <source>Semaine suivante</source>
        <translation>Next week</translation>
    </message>
    <message>
        <source>Voir la semaine</source>
        <translation>Show the week</translation>
    </message>
    <message>
        <source>Voir le mois</source>
        <translation>Show the month</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalAttachmentPreview</name>
    <message>
        <source>Aucun aperçu n’est disponible pour ce type de fichier.</source>
        <translation>No preview is available for this type of file.</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Cette image ne peut pas être affichée.</source>
        <translation>This image cannot be shown.</translation>
    </message>
    <message>
        <source>Ce texte ne peut pas être affiché.</source>
        <translation>This text cannot be shown.</translation>
    </message>
    <message>
        <source>… (la suite du fichier n’est pas affichée)</source>
        <translation>… (the rest of the file is not shown)</translation>
    </message>
    <message>
        <source>Ce PDF ne peut pas être affiché.</source>
        <translation>This PDF cannot be shown.</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalAttachmentRow</name>
    <message>
        <source>Annotations PDF</source>
        <translation>PDF annotations</translation>
    </message>
    <message>
        <source>Retirer le fichier</source>
        <translation>Remove the file</translation>
    </message>
    <message>
        <source>Le fichier n’a pas pu être ouvert. Réessayez.</source>
        <translation>The file could not be opened. Try again.</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalAttachmentsSidebar</name>
    <message>
        <source>Pièces jointes</source>
        <translation>Attachments</translation>
    </message>
    <message>
        <source>Ajouter à cette entrée</source>
        <translation>Add to this entry</translation>
    </message>
    <message>
        <source>Tableau blanc</source>
        <translation>Whiteboard</translation>
    </message>
    <message>
        <source>Lier une note</source>
        <translation>Link a note</translation>
    </message>
    <message>
        <source>Ajouter des fichiers…</source>
        <translation>Add files…</translation>
    </message>
    <message>
        <source>Ajouter des photos</source>
        <translation>Add photos</translation>
    </message>
    <message>
        <source>Prendre une photo</source>
        <translation>Take a photo</translation>
    </message>
    <message>
        <source>Ajouter un lieu</source>
        <translation>Add a place</translation>
    </message>
    <message>
        <source>Dictaphone</source>
        <translation>Dictaphone</translation>
    </message>
    <message>
        <source>Ajouter une note manuscrite</source>
        <translation>Add a handwritten note</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Retirer l’audio</source>
        <translation>Remove the audio</translation>
    </message>
    <message>
        <source>Note manuscrite</source>
        <translation>Handwritten note</translation>
    </message>
    <message>
        <source>Retirer la note manuscrite</source>
        <translation>Remove the handwritten note</translation>
    </message>
    <message>
        <source>Lieu</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Retirer le lieu</source>
        <translation>Remove the place</translation>
    </message>
    <message>
        <source>Préparation de la photo…</source>
        <translation>Preparing the photo…</translation>
    </message>
    <message>
        <source>Tags et collections</source>
        <translation>Tags and collections</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalAudioCaptureView</name>
    <message>
        <source>Dictaphone</source>
        <translation>Dictaphone</translation>
    </message>
    <message>
        <source>Micro</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>Actualiser les micros</source>
        <translation>Refresh the microphones</translation>
    </message>
    <message>
        <source>Niveau du micro</source>
        <translation>Microphone level</translation>
    </message>
    <message>
        <source>L’audio sera ajouté à cette entrée.</source>
        <translation>The audio will be added to this entry.</translation>
    </message>
    <message>
        <source>20 minutes maximum par enregistrement.</source>
        <translation>20 minutes at most per recording.</translation>
    </message>
    <message>
        <source>Réessayer</source>
        <translation>Try again</translation>
    </message>
    <message>
        <source>Enregistrer une copie…</source>
        <translation>Save a copy…</translation>
    </message>
    <message>
        <source>Démarrer l’enregistrement</source>
        <translation>Start recording</translation>
    </message>
    <message>
        <source>Ajouter l’audio à l’entrée</source>
        <translation>Add the audio to the entry</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Choix du système</source>
        <translation>System default</translation>
    </message>
    <message>
        <source>Micro indisponible</source>
        <translation>Microphone unavailable</translation>
    </message>
    <message>
        <source>Prêt à enregistrer</source>
        <translation>Ready to record</translation>
    </message>
    <message>
        <source>En pause</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>Enregistrement</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>Reprendre</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Mettre en pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>L’audio n’a pas pu être ajouté. Réessayez.</source>
        <translation>The audio could not be added. Try again.</translation>
    </message>
    <message>
        <source>La copie n’a pas pu être enregistrée. L’audio reste conservé ici.</source>
        <translation>The copy could not be saved. The audio is still kept here.</translation>
    </message>
    <message>
        <source>Enregistrer une copie</source>
        <translation>Save a copy</translation>
    </message>
    <message>
        <source>Audio (*.m4a)</source>
        <translation>Audio (*.m4a)</translation>
    </message>
    <message>
        <source>Enregistrement impossible</source>
        <translation>Cannot record</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalAudioPreview</name>
    <message>
        <source>Position de lecture</source>
        <translation>Playback position</translation>
    </message>
    <message>
        <source>Lecture de l’audio impossible.</source>
        <translation>The audio cannot be played.</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Écouter l’audio</source>
        <translation>Play the audio</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalAudioTranscriptView</name>
    <message>
        <source>Modifier la transcription</source>
        <translation>Edit the transcript</translation>
    </message>
    <message>
        <source>Conserver la transcription</source>
        <translation>Keep the transcript</translation>
    </message>
    <message>
        <source>Ajouter à la note</source>
        <translation>Add to the note</translation>
    </message>
    <message>
        <source>La transcription horodatée se fait sur l’appareil. Elle est protégée et synchronisée avec la note.</source>
        <translation>The timed transcript is made on the device. It is protected and synced with the note.</translation>
    </message>
    <message>
        <source>Rien à conserver : tous les passages sont vides.</source>
        <translation>Nothing to keep: every passage is empty.</translation>
    </message>
    <message>
        <source>La transcription est trop longue pour être conservée (plus de 500 000 octets). Raccourcissez des passages.</source>
        <translation>The transcript is too long to be kept (more than 500,000 bytes). Shorten some passages.</translation>
    </message>
    <message>
        <source>Passage audio</source>
        <translation>Audio passage</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalBoardCardEditor</name>
    <message>
        <source>Post-it</source>
        <translation>Sticky note</translation>
    </message>
    <message>
        <source>Texte</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Lier une note</source>
        <translation>Link a note</translation>
    </message>
    <message>
        <source>Retirer le lien</source>
        <translation>Remove the link</translation>
    </message>
    <message>
        <source>Couleur</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalBoardView</name>
    <message>
        <source>Tableau blanc</source>
        <translation>Whiteboard</translation>
    </message>
    <message>
        <source>Nouveau post-it</source>
        <translation>New sticky note</translation>
    </message>
    <message>
        <source>Post-it</source>
        <translation>Sticky note</translation>
    </message>
    <message>
        <source>Ouvrir la note liée</source>
        <translation>Open the linked note</translation>
    </message>
    <message>
        <source>Sélectionnez le post-it à relier.</source>
        <translation>Select the sticky note to link.</translation>
    </message>
    <message>
        <source>Réduire</source>
        <translation>Collapse</translation>
    </message>
    <message>
        <source>Agrandir</source>
        <translation>Expand</translation>
    </message>
    <message>
        <source>Ajoutez un post-it pour commencer.</source>
        <translation>Add a sticky note to begin.</translation>
    </message>
    <message>
        <source>Terminé</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Ajouter une branche</source>
        <translation>Add a branch</translation>
    </message>
    <message>
        <source>Annuler le lien</source>
        <translation>Cancel the link</translation>
    </message>
    <message>
        <source>Relier à un post-it</source>
        <translation>Link to a sticky note</translation>
    </message>
    <message>
        <source>Retirer une flèche</source>
        <translation>Remove an arrow</translation>
    </message>
    <message>
        <source>Retirer le post-it</source>
        <translation>Remove the sticky note</translation>
    </message>
    <message>
        <source>Retirer ce post-it ?</source>
        <translation>Remove this sticky note?</translation>
    </message>
    <message>
        <source>Retirer</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalBulkMoveDialog</name>
    <message>
        <source>Déplacer des pages…</source>
        <translation>Move Pages…</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Dossier</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Une note illisible ne peut pas être déplacée, et un dossier ne peut pas être imbriqué plus de douze fois.</source>
        <translation>An unreadable note cannot be moved, and a folder cannot be nested more than twelve times.</translation>
    </message>
    <message>
        <source>Déplacement en cours…</source>
        <translation>Moving…</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Déplacer</source>
        <translation>Move</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalCameraView</name>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ajouter une photo</source>
        <translation>Add a photo</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalComposeModel</name>
    <message>
        <source>Modifier la page</source>
        <translation>Edit the page</translation>
    </message>
    <message>
        <source>Nouvelle page</source>
        <translation>New Page</translation>
    </message>
    <message>
        <source>Modifier le souvenir</source>
        <translation>Edit the memory</translation>
    </message>
    <message>
        <source>Écrire un souvenir</source>
        <translation>Write a Memory</translation>
    </message>
    <message>
        <source>Le souvenir n&apos;a pas pu être chargé. Aucun changement n&apos;a été enregistré.</source>
        <translation>The memory could not be loaded. No change was saved.</translation>
    </message>
    <message>
        <source>Le brouillon ne peut pas être repris. Ouvrez le coffre ou réessayez ; il reste conservé sur cet appareil.</source>
        <translation>The draft cannot be resumed. Open the vault or try again; it is still kept on this device.</translation>
    </message>
    <message>
        <source>Le souvenir n’a pas pu être enregistré. Son contenu reste ici ; réessayez.</source>
        <translation>The memory could not be saved. Its content stays here; try again.</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalComposePageActions</name>
    <message>
        <source>Le changement n&apos;a pas pu être enregistré. Le souvenir et ses versions sont conservés ; réessayez.</source>
        <translation>The change could not be saved. The memory and its versions are kept; try again.</translation>
    </message>
    <message>
        <source>L’export n’a pas pu être terminé. La note est conservée.</source>
        <translation>The export could not be finished. The note is kept.</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalComposeTools</name>
    <message>
        <source>Une des photos n&apos;a pas pu être préparée. Choisissez d&apos;autres images.</source>
        <translation>One of the photos could not be prepared. Choose other images.</translation>
    </message>
    <message>
        <source>La photo n&apos;a pas pu être préparée. Choisissez une autre image.</source>
        <translation>The photo could not be prepared. Choose another image.</translation>
    </message>
    <message>
        <source>La caméra n’est pas disponible sur cet appareil.</source>
        <translation>The camera is not available on this device.</translation>
    </message>
    <message>
        <source>Autorisez la caméra pour Brivalen dans les paramètres du système.</source>
        <translation>Allow the camera for Brivalen in the system settings.</translation>
    </message>
    <message>
        <source>Les fichiers n’ont pas pu être ajoutés. Réessayez.</source>
        <translation>The files could not be added. Try again.</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalComposeView</name>
    <message>
        <source>Tags et collections</source>
        <translation>Tags and collections</translation>
    </message>
    <message>
        <source>Écrire</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>Ajouter des photos</source>
        <translation>Add photos</translation>
    </message>
    <message>
        <source>Tableau blanc</source>
        <translation>Whiteboard</translation>
    </message>
    <message>
        <source>Lier une note</source>
        <translation>Link a note</translation>
    </message>
    <message>
        <source>Propriétés de la note</source>
        <translation>Note properties</translation>
    </message>
    <message>
        <source>Outils de connaissance</source>
        <translation>Knowledge tools</translation>
    </message>
    <message>
        <source>Ajouter des fichiers…</source>
        <translation>Add files…</translation>
    </message>
    <message>
        <source>Prendre une photo</source>
        <translation>Take a photo</translation>
    </message>
    <message>
        <source>Ajouter un lieu</source>
        <translation>Add a place</translation>
    </message>
    <message>
        <source>Dictaphone</source>
        <translation>Dictaphone</translation>
    </message>
    <message>
        <source>Ajouter une note manuscrite</source>
        <translation>Add a handwritten note</translation>
    </message>
    <message>
        <source>Retour</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Pièces jointes</source>
        <translation>Attachments</translation>
    </message>
    <message>
        <source>Plus</source>
        <translation>More</translation>
    </message>
    <message>
        <source>Exporter la page en Markdown…</source>
        <translation>Export Page as Markdown…</translation>
    </message>
    <message>
        <source>Comparer les versions</source>
        <translation>Compare versions</translation>
    </message>
    <message>
        <source>Mettre à la corbeille</source>
        <translation>Move to Trash</translation>
    </message>
    <message>
        <source>Ouvrir la version plus récente</source>
        <translation>Open the newer version</translation>
    </message>
    <message>
        <source>Titre</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Commencer à écrire…</source>
        <translation>Start writing…</translation>
    </message>
    <message>
        <source>Préparation de la photo…</source>
        <translation>Preparing the photo…</translation>
    </message>
    <message>
        <source>À propos de ce souvenir</source>
        <translation>About this memory</translation>
    </message>
    <message>
        <source>La première ligne sert de titre au souvenir.</source>
        <translation>The first line is the memory&apos;s title.</translation>
    </message>
    <message>
        <source>Les versions précédentes restent conservées dans le coffre.</source>
        <translation>Earlier versions stay kept in the vault.</translation>
    </message>
    <message>
        <source>Les réglages du coffre sont illisibles. Vérifiez le coffre avant d&apos;enregistrer.</source>
        <translation>The vault&apos;s settings are unreadable. Check the vault before saving.</translation>
    </message>
    <message>
        <source>Enregistré sur cet ordinateur</source>
        <translation>Saved on this computer</translation>
    </message>
    <message>
        <source>Réessayer</source>
        <translation>Try again</translation>
    </message>
    <message>
        <source>Chargement du souvenir…</source>
        <translation>Loading the memory…</translation>
    </message>
    <message>
        <source>Enregistrez les modifications avant d’exporter ou de supprimer.</source>
        <translation>Save the changes before exporting or deleting.</translation>
    </message>
    <message>
        <source>Sauvegarde du brouillon…</source>
        <translation>Saving the draft…</translation>
    </message>
    <message>
        <source>Brouillon enregistré sur cet appareil</source>
        <translation>Draft saved on this device</translation>
    </message>
    <message>
        <source>Brouillon repris</source>
        <translation>Draft resumed</translation>
    </message>
    <message>
        <source>Le brouillon n’a pas pu être sauvegardé. Gardez cette page ouverte et réessayez.</source>
        <translation>The draft could not be saved. Keep this page open and try again.</translation>
    </message>
    <message>
        <source>Mettre ce souvenir à la corbeille ?</source>
        <translation>Move this memory to the Trash?</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalConflictView</name>
    <message>
        <source>Comparer les versions</source>
        <translation>Compare versions</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Conserver les versions</source>
        <translation>Keep the versions</translation>
    </message>
    <message>
        <source>Version %1 sur %2</source>
        <translation>Version %1 of %2</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>Collections</source>
        <translation>Collections</translation>
    </message>
    <message>
        <source>Dossiers</source>
        <translation>Folders</translation>
    </message>
    <message>
        <source>Conserver cette version</source>
        <translation>Keep this version</translation>
    </message>
    <message>
        <source>Conserver cette version ?</source>
        <translation>Keep this version?</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message numerus="yes">
        <source>%n mot(s)</source>
        <translation>
            <numerusform>%n word</numerusform>
            <numerusform>%n words</numerusform>
        </translation>
    </message>
    <message>
        <source>Aucun tag</source>
        <translation>No tags</translation>
    </message>
    <message>
        <source>Aucune collection</source>
        <translation>No collections</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalDayAgendaView</name>
    <message>
        <source>Agenda</source>
        <translation>Agenda</translation>
    </message>
    <message>
        <source>Lecture du calendrier en cours</source>
        <translation>Reading the calendar</translation>
    </message>
    <message>
        <source>%1 à trancher</source>
        <translation>%1 to decide</translation>
    </message>
    <message>
        <source>Nouvel événement</source>
        <translation>New event</translation>
    </message>
    <message>
        <source>Aucun événement ce jour-là.</source>
        <translation>No event that day.</translation>
    </message>
    <message numerus="yes">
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
        <source>Souvenir et événement ce jour-là</source>
        <translation>Memory and event that day</translation>
    </message>
    <message>
        <source>Souvenir ce jour-là</source>
        <translation>Memory that day</translation>
    </message>
    <message>
        <source>Événement ce jour-là</source>
        <translation>Event that day</translation>
    </message>
    <message>
        <source>Aucun souvenir</source>
        <translation>No memory</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalDraftRow</name>
    <message>
        <source>Reprendre un brouillon</source>
        <translation>Resume a draft</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Modifié le </source>
        <translation>Modified on </translation>
    </message>
</context>
<context>
    <name>brivalen::JournalEditorModePicker</name>
    <message>
        <source>Mode d’édition</source>
        <translation>Editing mode</translation>
    </message>
    <message>
        <source>Visuel</source>
        <translation>Visual</translation>
    </message>
    <message>
        <source>Markdown brut</source>
        <translation>Raw Markdown</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalEntriesSection</name>
    <message>
        <source>Entrées du journal</source>
        <translation>Journal entries</translation>
    </message>
    <message>
        <source>Aucune entrée dans la corbeille du journal.</source>
        <translation>No entry in the journal&apos;s Trash.</translation>
    </message>
    <message>
        <source>Aucune entrée active dans le journal.</source>
        <translation>No active entry in the journal.</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalEntryDetailView</name>
    <message>
        <source>Plus</source>
        <translation>More</translation>
    </message>
    <message>
        <source>Partager ce souvenir</source>
        <translation>Share this memory</translation>
    </message>
    <message>
        <source>Mettre à la corbeille</source>
        <translation>Move to Trash</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Ce souvenir n&apos;a pas pu être lu. Le fichier est conservé ; vérifiez le coffre et la synchronisation.</source>
        <translation>This memory could not be read. The file is kept; check the vault and the sync.</translation>
    </message>
    <message>
        <source>Une version plus récente est disponible. Revenez à la bibliothèque pour la consulter.</source>
        <translation>A newer version is available. Go back to the library to see it.</translation>
    </message>
    <message>
        <source>Dans la corbeille</source>
        <translation>In the Trash</translation>
    </message>
    <message>
        <source>Restaurer</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Modifié le %1</source>
        <translation>Edited on %1</translation>
    </message>
    <message>
        <source>Ouvrir le tableau blanc</source>
        <translation>Open the whiteboard</translation>
    </message>
    <message>
        <source>Transcription horodatée</source>
        <translation>Timed transcript</translation>
    </message>
    <message>
        <source>Photo du souvenir</source>
        <translation>Memory photo</translation>
    </message>
    <message>
        <source>Photo %1 sur %2</source>
        <translation>Photo %1 of %2</translation>
    </message>
    <message>
        <source>Tag %1</source>
        <translation>Tag %1</translation>
    </message>
    <message>
        <source>Collection %1</source>
        <translation>Collection %1</translation>
    </message>
    <message>
        <source>%1 versions modifiées séparément</source>
        <translation>%1 versions edited separately</translation>
    </message>
    <message>
        <source>Deux appareils ont modifié ce souvenir chacun de leur côté. Rien n&apos;a été perdu : comparez-les, puis gardez celle qui compte.</source>
        <translation>Two devices each edited this memory on their own. Nothing was lost: compare them, then keep the one that matters.</translation>
    </message>
    <message>
        <source>Comparer les versions</source>
        <translation>Compare versions</translation>
    </message>
    <message>
        <source>Conserver celle-ci</source>
        <translation>Keep this one</translation>
    </message>
    <message>
        <source>Le changement n&apos;a pas pu être enregistré. Le souvenir et ses versions sont conservés ; réessayez.</source>
        <translation>The change could not be saved. The memory and its versions are kept; try again.</translation>
    </message>
    <message>
        <source>Mettre ce souvenir à la corbeille ?</source>
        <translation>Move this memory to the Trash?</translation>
    </message>
    <message>
        <source>Cette version pourra être restaurée depuis la corbeille. Les autres versions éventuelles sont conservées.</source>
        <translation>This version can be restored from the Trash. Any other versions are kept.</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ce souvenir n&apos;a pas pu être préparé pour le partage. Réessayez.</source>
        <translation>This memory could not be prepared for sharing. Try again.</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalEntryLinkDelegate</name>
    <message>
        <source>Souvenir illisible</source>
        <translation>Unreadable memory</translation>
    </message>
    <message>
        <source>Entrée audio</source>
        <translation>Audio entry</translation>
    </message>
    <message>
        <source>Note manuscrite</source>
        <translation>Handwritten note</translation>
    </message>
    <message>
        <source>Photo du souvenir</source>
        <translation>Memory photo</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Version %1 sur %2</source>
        <translation>Version %1 of %2</translation>
    </message>
    <message>
        <source>Modifiée le %1</source>
        <translation>Edited on %1</translation>
    </message>
    <message>
        <source>À venir</source>
        <translation>Upcoming</translation>
    </message>
    <message numerus="yes">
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
        <source>Souvenir illisible</source>
        <translation>Unreadable memory</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalHandwritingPreview</name>
    <message>
        <source>Note manuscrite</source>
        <translation>Handwritten note</translation>
    </message>
    <message>
        <source>Note manuscrite illisible</source>
        <translation>Unreadable handwritten note</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalHandwritingView</name>
    <message>
        <source>Note manuscrite</source>
        <translation>Handwritten note</translation>
    </message>
    <message>
        <source>Note manuscrite illisible</source>
        <translation>Unreadable handwritten note</translation>
    </message>
    <message>
        <source>Cette note manuscrite est trop volumineuse. Retirez quelques traits.</source>
        <translation>This handwritten note is too large. Remove a few strokes.</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Terminé</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalKnowledgeEditor</name>
    <message>
        <source>Projet</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Favori</source>
        <translation>Favourite</translation>
    </message>
    <message>
        <source>Échéance</source>
        <translation>Due</translation>
    </message>
    <message>
        <source>À revoir le</source>
        <translation>To review on</translation>
    </message>
    <message>
        <source>Dernière revue</source>
        <translation>Last review</translation>
    </message>
    <message>
        <source>Propriétés de la note</source>
        <translation>Note properties</translation>
    </message>
    <message>
        <source>Aucun</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Marquer comme revu</source>
        <translation>Mark as reviewed</translation>
    </message>
    <message>
        <source>Statut</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Adresse de la source</source>
        <translation>Source address</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalKnowledgeTools</name>
    <message>
        <source>Ouvrir le tableau blanc</source>
        <translation>Open the whiteboard</translation>
    </message>
    <message>
        <source>Ouvrir la source</source>
        <translation>Open the source</translation>
    </message>
    <message>
        <source>Capturer la page Web</source>
        <translation>Clip the web page</translation>
    </message>
    <message>
        <source>Modifier la vue</source>
        <translation>Edit the view</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalKnowledgeWorkspaceModel</name>
    <message>
        <source>La note est ouverte dans l’éditeur. Fermez-la, puis changez son statut.</source>
        <translation>The note is open in the editor. Close it, then change its status.</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalKnowledgeWorkspaceView</name>
    <message>
        <source>Espace de travail</source>
        <translation>Workspace</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Enregistrer une vue</source>
        <translation>Save a view</translation>
    </message>
    <message>
        <source>Vue</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Rechercher dans les notes</source>
        <translation>Search the notes</translation>
    </message>
    <message>
        <source>Recherche par le sens</source>
        <translation>Search by meaning</translation>
    </message>
    <message>
        <source>Assistance locale</source>
        <translation>Local assistance</translation>
    </message>
    <message>
        <source>Préparation de la recherche locale…</source>
        <translation>Preparing the local search…</translation>
    </message>
    <message>
        <source>Le modèle de recherche par le sens est indisponible pour cette langue.</source>
        <translation>The search-by-meaning model is unavailable for this language.</translation>
    </message>
    <message>
        <source>Toutes les vues</source>
        <translation>All views</translation>
    </message>
    <message>
        <source>Présentation</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Aucune note</source>
        <translation>No note</translation>
    </message>
    <message>
        <source>Les tâches du serveur s’affichent dans le calendrier.</source>
        <translation>The server&apos;s tasks are shown in the calendar.</translation>
    </message>
    <message>
        <source>Ouvrir une note</source>
        <translation>Open a Note</translation>
    </message>
    <message>
        <source>Souvenirs vocaux</source>
        <translation>Voice memories</translation>
    </message>
    <message>
        <source>Ouvrir le passage source</source>
        <translation>Open the source passage</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Aperçu</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Titre</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Statut</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Échéance</source>
        <translation>Due</translation>
    </message>
    <message>
        <source>Le statut n’a pas pu être modifié.</source>
        <translation>The status could not be changed.</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalMarkdownHelp</name>
    <message>
        <source>Gras</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Italique</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>Texte barré</source>
        <translation>Strikethrough</translation>
    </message>
    <message>
        <source>Styles de paragraphe</source>
        <translation>Paragraph styles</translation>
    </message>
    <message>
        <source>Liste à puces</source>
        <translation>Bulleted list</translation>
    </message>
    <message>
        <source>Liste numérotée</source>
        <translation>Numbered list</translation>
    </message>
    <message>
        <source>Cases à cocher</source>
        <translation>Checkboxes</translation>
    </message>
    <message>
        <source>Citation</source>
        <translation>Quote</translation>
    </message>
    <message>
        <source>Lien</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Image Markdown</source>
        <translation>Markdown image</translation>
    </message>
    <message>
        <source>Code en ligne</source>
        <translation>Inline code</translation>
    </message>
    <message>
        <source>Bloc de code</source>
        <translation>Code block</translation>
    </message>
    <message>
        <source>Séparateur</source>
        <translation>Divider</translation>
    </message>
    <message>
        <source>Tableau</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Aide Markdown</source>
        <translation>Markdown help</translation>
    </message>
    <message>
        <source>La mise en forme apparaît pendant la saisie. Passez en Markdown brut pour voir et modifier tous les caractères de la source.</source>
        <translation>Formatting appears as you type. Switch to raw Markdown to see and edit every character of the source.</translation>
    </message>
    <message>
        <source>Écrivez directement en Markdown ou utilisez les boutons. Le texte et sa mise en forme restent portables.</source>
        <translation>Write Markdown directly or use the buttons. The text and its formatting stay portable.</translation>
    </message>
    <message>
        <source>Les listes se poursuivent avec Entrée. Une ligne vide termine la liste. Au clavier : Ctrl+B, Ctrl+I, Ctrl+K, Ctrl+[ et Ctrl+].</source>
        <translation>Lists continue with Enter. An empty line ends the list. With the keyboard: Ctrl+B, Ctrl+I, Ctrl+K, Ctrl+[ and Ctrl+].</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalMarkdownToolbar</name>
    <message>
        <source>Styles de paragraphe</source>
        <translation>Paragraph styles</translation>
    </message>
    <message>
        <source>Paragraphe</source>
        <translation>Paragraph</translation>
    </message>
    <message>
        <source>Titre %1</source>
        <translation>Heading %1</translation>
    </message>
    <message>
        <source>Gras</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Italique</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>Listes et retraits</source>
        <translation>Lists and indentation</translation>
    </message>
    <message>
        <source>Liste à puces</source>
        <translation>Bulleted list</translation>
    </message>
    <message>
        <source>Liste numérotée</source>
        <translation>Numbered list</translation>
    </message>
    <message>
        <source>Cases à cocher</source>
        <translation>Checkboxes</translation>
    </message>
    <message>
        <source>Cocher ou décocher</source>
        <translation>Check or uncheck</translation>
    </message>
    <message>
        <source>Augmenter le retrait</source>
        <translation>Increase indentation</translation>
    </message>
    <message>
        <source>Diminuer le retrait</source>
        <translation>Decrease indentation</translation>
    </message>
    <message>
        <source>Insérer ou mettre en forme</source>
        <translation>Insert or format</translation>
    </message>
    <message>
        <source>Texte barré</source>
        <translation>Strikethrough</translation>
    </message>
    <message>
        <source>Citation</source>
        <translation>Quote</translation>
    </message>
    <message>
        <source>Code en ligne</source>
        <translation>Inline code</translation>
    </message>
    <message>
        <source>Bloc de code</source>
        <translation>Code block</translation>
    </message>
    <message>
        <source>Lien</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Lien de référence</source>
        <translation>Reference link</translation>
    </message>
    <message>
        <source>Image Markdown</source>
        <translation>Markdown image</translation>
    </message>
    <message>
        <source>Tableau</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Séparateur</source>
        <translation>Divider</translation>
    </message>
    <message>
        <source>Saut de ligne</source>
        <translation>Line break</translation>
    </message>
    <message>
        <source>Échapper les caractères Markdown</source>
        <translation>Escape Markdown characters</translation>
    </message>
    <message>
        <source>Annuler la modification</source>
        <translation>Undo the change</translation>
    </message>
    <message>
        <source>Rétablir la modification</source>
        <translation>Redo the change</translation>
    </message>
    <message>
        <source>Aperçu Markdown</source>
        <translation>Markdown preview</translation>
    </message>
    <message>
        <source>Aide Markdown</source>
        <translation>Markdown help</translation>
    </message>
    <message>
        <source>Photo du souvenir</source>
        <translation>Memory photo</translation>
    </message>
    <message>
        <source>Image distante</source>
        <translation>Remote image</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>Edit</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalMarkdownView</name>
    <message>
        <source>Afficher les images distantes</source>
        <translation>Show remote images</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalMoveDialog</name>
    <message>
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Dossier</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Ordre dans le dossier</source>
        <translation>Order in the folder</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Déplacer</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>Déplacer le dossier</source>
        <translation>Move the folder</translation>
    </message>
    <message>
        <source>Déplacer la page</source>
        <translation>Move the page</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>À la fin</source>
        <translation>At the end</translation>
    </message>
    <message>
        <source>Avant : %1</source>
        <translation>Before: %1</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalNotePicker</name>
    <message>
        <source>Ouvrir une note</source>
        <translation>Open a Note</translation>
    </message>
    <message>
        <source>Rechercher dans les notes</source>
        <translation>Search the notes</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Open</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalNoteRelationsView</name>
    <message>
        <source>Notes liées</source>
        <translation>Linked notes</translation>
    </message>
    <message>
        <source>Notes qui citent cette page</source>
        <translation>Notes citing this page</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalOrganizationEditor</name>
    <message>
        <source>Tags et collections</source>
        <translation>Tags and collections</translation>
    </message>
    <message>
        <source>Ajouter un tag</source>
        <translation>Add a tag</translation>
    </message>
    <message>
        <source>Ajouter une collection</source>
        <translation>Add a collection</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>Collections</source>
        <translation>Collections</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalOrganizationManager</name>
    <message>
        <source>Tags et collections</source>
        <translation>Tags and collections</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>Aucun tag</source>
        <translation>No tag</translation>
    </message>
    <message>
        <source>Collections</source>
        <translation>Collections</translation>
    </message>
    <message>
        <source>Aucune collection</source>
        <translation>No collection</translation>
    </message>
    <message>
        <source>Les pages sont conservées.</source>
        <translation>The pages are kept.</translation>
    </message>
    <message>
        <source>Coffre verrouillé</source>
        <translation>Vault locked</translation>
    </message>
    <message>
        <source>Renommer</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Opération impossible</source>
        <translation>Operation not possible</translation>
    </message>
    <message>
        <source>Le changement n&apos;a pas pu être enregistré. Le souvenir et ses versions sont conservés ; réessayez.</source>
        <translation>The change could not be saved. The memory and its versions are kept; try again.</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalPDFDocument</name>
    <message>
        <source>Document PDF</source>
        <translation>PDF document</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalPDFMarkupView</name>
    <message>
        <source>Ce PDF ne peut pas être affiché.</source>
        <translation>This PDF cannot be shown.</translation>
    </message>
    <message>
        <source>Annotations PDF</source>
        <translation>PDF annotations</translation>
    </message>
    <message>
        <source>Annoter la sélection ou la page</source>
        <translation>Annotate the selection or the page</translation>
    </message>
    <message>
        <source>Commentaire de l’annotation</source>
        <translation>Annotation comment</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Enregistrer l’annotation</source>
        <translation>Save the annotation</translation>
    </message>
    <message>
        <source>La note n’a pas pu être enregistrée.</source>
        <translation>The note could not be saved.</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Page %1</translation>
    </message>
    <message>
        <source>Document PDF</source>
        <translation>PDF document</translation>
    </message>
    <message>
        <source>Annotation PDF</source>
        <translation>PDF annotation</translation>
    </message>
    <message>
        <source>Passage source</source>
        <translation>Source passage</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalPhotoCell</name>
    <message>
        <source>Photo %1 sur %2</source>
        <translation>Photo %1 of %2</translation>
    </message>
    <message>
        <source>Insérer dans le texte</source>
        <translation>Insert in the text</translation>
    </message>
    <message>
        <source>Retirer la photo</source>
        <translation>Remove the photo</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalPhotoStrip</name>
    <message>
        <source>Photos</source>
        <translation>Photos</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalPlaceEditor</name>
    <message>
        <source>Lieu du souvenir</source>
        <translation>Place of the memory</translation>
    </message>
    <message>
        <source>Nom du lieu</source>
        <translation>Place name</translation>
    </message>
    <message>
        <source>Utiliser ma position actuelle</source>
        <translation>Use my current position</translation>
    </message>
    <message>
        <source>Recherche de la position…</source>
        <translation>Finding the position…</translation>
    </message>
    <message>
        <source>Position indisponible. Vous pouvez saisir un lieu sans partager votre position.</source>
        <translation>Position unavailable. You can enter a place without sharing your position.</translation>
    </message>
    <message>
        <source>Retirer la position</source>
        <translation>Remove the position</translation>
    </message>
    <message>
        <source>Retirer le lieu</source>
        <translation>Remove the place</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Position actuelle</source>
        <translation>Current position</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalQuickCapture</name>
    <message>
        <source>Capture rapide</source>
        <translation>Quick Capture</translation>
    </message>
    <message>
        <source>Texte</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Coller la source</source>
        <translation>Paste the source</translation>
    </message>
    <message>
        <source>Capturer la page Web</source>
        <translation>Clip the web page</translation>
    </message>
    <message>
        <source>Ajouter des fichiers</source>
        <translation>Add files</translation>
    </message>
    <message>
        <source>Modèle</source>
        <translation>Template</translation>
    </message>
    <message>
        <source>Titre</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Adresse de la source</source>
        <translation>Source address</translation>
    </message>
    <message>
        <source>Le souvenir n’a pas pu être enregistré. Son contenu reste ici ; réessayez.</source>
        <translation>The memory could not be saved. Its content stays here; try again.</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Retirer</source>
        <translation>Remove</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalResearchModel</name>
    <message>
        <source>Le lien n’a pas pu être ajouté.</source>
        <translation>The link could not be added.</translation>
    </message>
    <message>
        <source>La note n’a pas pu être enregistrée.</source>
        <translation>The note could not be saved.</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalResearchView</name>
    <message>
        <source>Assistance locale</source>
        <translation>Local assistance</translation>
    </message>
    <message>
        <source>Votre question</source>
        <translation>Your question</translation>
    </message>
    <message>
        <source>Sources à analyser</source>
        <translation>Sources to analyse</translation>
    </message>
    <message>
        <source>Sélectionnez jusqu’à 20 sources. L’analyse se fait sur cet appareil.</source>
        <translation>Select up to 20 sources. The analysis happens on this device.</translation>
    </message>
    <message>
        <source>Rechercher dans les notes</source>
        <translation>Search the notes</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Analyser les sources</source>
        <translation>Analyse the sources</translation>
    </message>
    <message>
        <source>Modifier les sources</source>
        <translation>Edit the sources</translation>
    </message>
    <message>
        <source>Suggestions de liens</source>
        <translation>Link suggestions</translation>
    </message>
    <message>
        <source>Aucun lien à proposer entre les notes sélectionnées.</source>
        <translation>No link to suggest between the selected notes.</translation>
    </message>
    <message>
        <source>Ajouter ce lien</source>
        <translation>Add this link</translation>
    </message>
    <message>
        <source>Passages pertinents</source>
        <translation>Relevant passages</translation>
    </message>
    <message>
        <source>Résumé extractif</source>
        <translation>Extractive summary</translation>
    </message>
    <message>
        <source>Aucun passage correspondant dans les sources sélectionnées.</source>
        <translation>No matching passage in the selected sources.</translation>
    </message>
    <message>
        <source>Enregistrer dans une nouvelle note</source>
        <translation>Save in a new note</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalSavedViewEditor</name>
    <message>
        <source>Avec audio</source>
        <translation>With audio</translation>
    </message>
    <message>
        <source>Projets</source>
        <translation>Projects</translation>
    </message>
    <message>
        <source>Sans lien sortant</source>
        <translation>No outgoing link</translation>
    </message>
    <message>
        <source>Vue enregistrée</source>
        <translation>Saved view</translation>
    </message>
    <message>
        <source>Tous</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Titre</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Rechercher dans les notes</source>
        <translation>Search the notes</translation>
    </message>
    <message>
        <source>Statut</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Collection</source>
        <translation>Collection</translation>
    </message>
    <message>
        <source>Période</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Toutes</source>
        <translation>All</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalSavedViewEditorModel</name>
    <message>
        <source>Le souvenir n’a pas pu être enregistré. Son contenu reste ici ; réessayez.</source>
        <translation>The memory could not be saved. Its content stays here; try again.</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalSourcePreview</name>
    <message>
        <source>Passage source</source>
        <translation>Source passage</translation>
    </message>
    <message>
        <source>Source indisponible</source>
        <translation>Source unavailable</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Note de lecture</source>
        <translation>Reading note</translation>
    </message>
    <message>
        <source>Créer une note à partir de ce passage</source>
        <translation>Create a note from this passage</translation>
    </message>
    <message>
        <source>La note n’a pas pu être enregistrée.</source>
        <translation>The note could not be saved.</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalStatisticsSheet</name>
    <message>
        <source>Votre journal</source>
        <translation>Your journal</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>État du coffre</source>
        <translation>Vault status</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalWebClipper</name>
    <message>
        <source>Capture Web</source>
        <translation>Web clip</translation>
    </message>
    <message>
        <source>Cette page ne peut pas être ouverte. Vous pouvez conserver son adresse.</source>
        <translation>This page cannot be opened. You can keep its address.</translation>
    </message>
    <message>
        <source>Réessayer</source>
        <translation>Try again</translation>
    </message>
    <message>
        <source>Capturer uniquement le texte sélectionné</source>
        <translation>Clip only the selected text</translation>
    </message>
    <message>
        <source>Joindre une image de la zone visible</source>
        <translation>Attach an image of the visible area</translation>
    </message>
    <message>
        <source>Prévisualiser la capture</source>
        <translation>Preview the clip</translation>
    </message>
    <message>
        <source>Aucun texte à capturer ou capture indisponible.</source>
        <translation>No text to clip, or clipping unavailable.</translation>
    </message>
    <message>
        <source>Retour à la page</source>
        <translation>Back to the page</translation>
    </message>
    <message>
        <source>Utiliser cette capture</source>
        <translation>Use this clip</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>brivalen::JournalWritingCanvas</name>
    <message>
        <source>Rechercher</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Précédent</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Suivant</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Texte du souvenir</source>
        <translation>Memory text</translation>
    </message>
    <message>
        <source>Photo du souvenir</source>
        <translation>Memory photo</translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryAgendaHeader</name>
    <message>
        <source>Calendrier</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>Rappels</source>
        <translation>Reminders</translation>
    </message>
    <message>
        <source>Reprendre un brouillon</source>
        <translation>Resume a draft</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Écrire</source>
        <translation>Write</translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryColumns</name>
    <message>
        <source>Déplacement en cours…</source>
        <translation>Moving…</translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryDraftsSheet</name>
    <message>
        <source>Brouillons</source>
        <translation>Drafts</translation>
    </message>
    <message>
        <source>Aucun brouillon</source>
        <translation>No draft</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Supprimer ce brouillon ?</source>
        <translation>Delete this draft?</translation>
    </message>
    <message>
        <source>Seul ce brouillon local sera supprimé. Les entrées enregistrées et Nextcloud restent inchangés.</source>
        <translation>Only this local draft will be deleted. Saved entries and Nextcloud stay unchanged.</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryModel</name>
    <message numerus="yes">
        <source>%n enregistrement(s) n&apos;ont pas pu être finalisés. Ils sont conservés et seront retentés au prochain lancement.</source>
        <translation>
            <numerusform>%n recording could not be finished. It is kept and will be tried again at the next launch.</numerusform>
            <numerusform>%n recordings could not be finished. They are kept and will be tried again at the next launch.</numerusform>
        </translation>
    </message>
    <message>
        <source>Le coffre n&apos;a pas pu être lu : %1</source>
        <translation>The vault could not be read: %1</translation>
    </message>
    <message>
        <source>Modification impossible : %1</source>
        <translation>Cannot edit: %1</translation>
    </message>
    <message>
        <source>Suppression impossible : %1</source>
        <translation>Cannot delete: %1</translation>
    </message>
    <message>
        <source>L&apos;enregistrement n&apos;a pas pu être finalisé : %1. Il est conservé et sera retenté au prochain lancement.</source>
        <translation>The recording could not be finished: %1. It is kept and will be tried again at the next launch.</translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryPageActions</name>
    <message>
        <source>Le dossier n’a pas pu être modifié. Les pages sont conservées.</source>
        <translation>The folder could not be changed. The pages are kept.</translation>
    </message>
    <message>
        <source>Dossier supprimé, pages conservées.</source>
        <translation>Folder deleted, pages kept.</translation>
    </message>
    <message>
        <source>Le déplacement n&apos;a pas pu être enregistré. La page est conservée ; vérifiez le dossier de destination et réessayez.</source>
        <translation>The move could not be saved. The page is kept; check the destination folder and try again.</translation>
    </message>
    <message>
        <source>Déplacé dans le dossier choisi.</source>
        <translation>Moved to the chosen folder.</translation>
    </message>
    <message>
        <source>Annulation impossible : le document ou sa destination a changé.</source>
        <translation>Cannot undo: the document or its destination has changed.</translation>
    </message>
    <message>
        <source>Le changement n&apos;a pas pu être enregistré. Le souvenir et ses versions sont conservés ; réessayez.</source>
        <translation>The change could not be saved. The memory and its versions are kept; try again.</translation>
    </message>
    <message>
        <source>Le déplacement n&apos;a pas pu être enregistré. Les pages sont conservées ; vérifiez le dossier de destination et réessayez.</source>
        <translation>The move could not be saved. The pages are kept; check the destination folder and try again.</translation>
    </message>
    <message numerus="yes">
        <source>%n mis à la corbeille</source>
        <translation>
            <numerusform>%n moved to the Trash</numerusform>
            <numerusform>%n moved to the Trash</numerusform>
        </translation>
    </message>
    <message>
        <source>Choisissez un nom court pour ce dossier.</source>
        <translation>Choose a short name for this folder.</translation>
    </message>
    <message>
        <source>Le dossier n’a pas pu être créé. Réessayez.</source>
        <translation>The folder could not be created. Try again.</translation>
    </message>
    <message>
        <source>Le dossier n’a pas pu être renommé. Vérifiez son nom et réessayez.</source>
        <translation>The folder could not be renamed. Check its name and try again.</translation>
    </message>
    <message>
        <source>Page classée, dossier inchangé.</source>
        <translation>Page filed, folder unchanged.</translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryPlacesSheet</name>
    <message>
        <source>Lieux</source>
        <translation>Places</translation>
    </message>
    <message>
        <source>Aucun lieu pour l’instant</source>
        <translation>No places yet</translation>
    </message>
    <message>
        <source>Les lieux de vos entrées et de vos souvenirs vocaux apparaîtront ici.</source>
        <translation>The places of your entries and voice memories will appear here.</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>brivalen::LibrarySidebarView</name>
    <message>
        <source>Reprendre un brouillon</source>
        <translation>Resume a draft</translation>
    </message>
    <message>
        <source>Barre latérale</source>
        <translation>Sidebar</translation>
    </message>
    <message>
        <source>Corbeille</source>
        <translation>Trash</translation>
    </message>
    <message>
        <source>Réglages</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Nouvelle page</source>
        <translation>New Page</translation>
    </message>
    <message>
        <source>Nouveau dossier</source>
        <translation>New folder</translation>
    </message>
    <message>
        <source>Ajouter un tag</source>
        <translation>Add a tag</translation>
    </message>
    <message>
        <source>Ajouter une collection</source>
        <translation>Add a collection</translation>
    </message>
    <message>
        <source>Options du dossier</source>
        <translation>Folder options</translation>
    </message>
    <message>
        <source>Options de la page</source>
        <translation>Page options</translation>
    </message>
    <message>
        <source>Renommer le dossier</source>
        <translation>Rename the folder</translation>
    </message>
    <message>
        <source>Supprimer le dossier</source>
        <translation>Delete folder</translation>
    </message>
    <message>
        <source>Déplacer le dossier</source>
        <translation>Move the folder</translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryTimelineView</name>
    <message>
        <source>Retirer le filtre </source>
        <translation>Remove the filter </translation>
    </message>
    <message>
        <source>Rechercher partout</source>
        <translation>Search Everywhere</translation>
    </message>
    <message>
        <source>Souvenirs</source>
        <translation>Memories</translation>
    </message>
    <message>
        <source>Aucune page</source>
        <translation>No page</translation>
    </message>
    <message>
        <source>Afficher</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Période</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>Collections</source>
        <translation>Collections</translation>
    </message>
    <message>
        <source>Aucune note</source>
        <translation>No note</translation>
    </message>
    <message>
        <source>Enregistrer une vue</source>
        <translation>Save a view</translation>
    </message>
    <message>
        <source>Tout effacer</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>Voix</source>
        <translation>Voice</translation>
    </message>
    <message>
        <source>Écrits</source>
        <translation>Writings</translation>
    </message>
    <message>
        <source>Classez vos documents en dossiers.</source>
        <translation>File your documents in folders.</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Nouvelle page</source>
        <translation>New Page</translation>
    </message>
    <message>
        <source>Nouveau dossier</source>
        <translation>New folder</translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryToolbar</name>
    <message>
        <source>Synchronisation en cours</source>
        <translation>Syncing</translation>
    </message>
    <message>
        <source>Synchronisation</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>Plus</source>
        <translation>More</translation>
    </message>
    <message>
        <source>Filtrer</source>
        <translation>Filter</translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryView</name>
    <message>
        <source>Annuler</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Opération impossible</source>
        <translation>Operation not possible</translation>
    </message>
    <message>
        <source>Note indisponible</source>
        <translation>Note unavailable</translation>
    </message>
    <message>
        <source>La note liée est absente, illisible ou verrouillée.</source>
        <translation>The linked note is missing, unreadable or locked.</translation>
    </message>
    <message>
        <source>Supprimer le dossier en conservant les pages ?</source>
        <translation>Delete the folder and keep its pages?</translation>
    </message>
    <message>
        <source>Les pages et les sous-dossiers remontent dans le dossier parent. Aucun contenu de page n’est supprimé.</source>
        <translation>The pages and subfolders move up into the parent folder. No page content is deleted.</translation>
    </message>
    <message>
        <source>Supprimer le dossier</source>
        <translation>Delete folder</translation>
    </message>
    <message>
        <source>Importer des fichiers audio</source>
        <translation>Import audio files</translation>
    </message>
    <message>
        <source>Fichiers audio (*.m4a *.mp3 *.wav *.aac *.aif *.aiff *.caf *.flac *.ogg *.opus)</source>
        <translation>Audio files (*.m4a *.mp3 *.wav *.aac *.aif *.aiff *.caf *.flac *.ogg *.opus)</translation>
    </message>
    <message>
        <source>Tous les fichiers (*)</source>
        <translation>All files (*)</translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryWindowModel</name>
    <message>
        <source>Sur cet appareil</source>
        <translation>On this device</translation>
    </message>
    <message>
        <source>En attente de sauvegarde</source>
        <translation>Waiting for backup</translation>
    </message>
    <message>
        <source>Nextcloud à jour</source>
        <translation>Nextcloud up to date</translation>
    </message>
    <message>
        <source>Synchronisation en cours…</source>
        <translation>Syncing…</translation>
    </message>
    <message>
        <source>Reconnexion nécessaire</source>
        <translation>Reconnection needed</translation>
    </message>
    <message>
        <source>Enregistré sur cet ordinateur · Envoi à réessayer</source>
        <translation>Saved on this computer · Upload to retry</translation>
    </message>
</context>
<context>
    <name>brivalen::MacCameraController</name>
    <message>
        <source>La caméra n’est pas disponible sur cet appareil.</source>
        <translation>The camera is not available on this device.</translation>
    </message>
</context>
<context>
    <name>brivalen::MacDrawingToolbar</name>
    <message>
        <source>Outil</source>
        <translation>Tool</translation>
    </message>
    <message>
        <source>Stylo</source>
        <translation>Pen</translation>
    </message>
    <message>
        <source>Gomme</source>
        <translation>Eraser</translation>
    </message>
    <message>
        <source>Couleur</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Épaisseur</source>
        <translation>Thickness</translation>
    </message>
    <message>
        <source>Annuler la modification</source>
        <translation>Undo the change</translation>
    </message>
    <message>
        <source>Rétablir la modification</source>
        <translation>Redo the change</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Effacer le dessin ?</source>
        <translation>Clear the drawing?</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>brivalen::MacDrawingView</name>
    <message>
        <source>Zone de dessin manuscrit</source>
        <translation>Handwriting area</translation>
    </message>
    <message>
        <source>Dessin</source>
        <translation>Drawing</translation>
    </message>
</context>
<context>
    <name>brivalen::MacJournalHelpView</name>
    <message>
        <source>Aide Brivalen</source>
        <translation>Brivalen Help</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Écriture</source>
        <translation>Writing</translation>
    </message>
    <message>
        <source>Entrée du journal : une note pour une date. Page : une note libre dans un dossier.</source>
        <translation>Journal entry: a note for a date. Page: a free note in a folder.</translation>
    </message>
    <message>
        <source>Ctrl+N : nouvelle entrée · Maj+Ctrl+N : nouvelle page · Ctrl+S : enregistrer</source>
        <translation>Ctrl+N: new entry · Shift+Ctrl+N: new page · Ctrl+S: save</translation>
    </message>
    <message>
        <source>Visuel et Markdown brut modifient le même texte. Les tableaux, listes et liens restent des éléments Markdown standard.</source>
        <translation>Visual and raw Markdown edit the same text. Tables, lists and links stay standard Markdown.</translation>
    </message>
    <message>
        <source>Dossiers</source>
        <translation>Folders</translation>
    </message>
    <message>
        <source>Déposez une page sur un dossier pour la déplacer. Déposez-la sur un tag ou une collection pour la classer sans la déplacer.</source>
        <translation>Drop a page on a folder to move it. Drop it on a tag or a collection to file it without moving it.</translation>
    </message>
    <message>
        <source>Les tags sont des mots-clés. Les collections regroupent des pages de plusieurs dossiers.</source>
        <translation>Tags are keywords. Collections gather pages from several folders.</translation>
    </message>
    <message>
        <source>Brouillons</source>
        <translation>Drafts</translation>
    </message>
    <message>
        <source>Les brouillons restent sur cet ordinateur. Enregistrez la note pour l’ajouter à la bibliothèque et à la synchronisation.</source>
        <translation>Drafts stay on this computer. Save the note to add it to the library and to the sync.</translation>
    </message>
    <message>
        <source>Synchronisation Nextcloud</source>
        <translation>Nextcloud sync</translation>
    </message>
    <message>
        <source>Enregistré sur cet ordinateur ne signifie pas encore synchronisé. L’état Nextcloud indique si l’envoi est terminé ou s’il attend une connexion.</source>
        <translation>Saved on this computer does not yet mean synced. The Nextcloud status says whether the upload is done or waits for a connection.</translation>
    </message>
    <message>
        <source>En cas d’erreur, ouvrez Synchronisation dans Réglages pour connaître la raison et réessayer. Le texte conservé sur cet ordinateur reste disponible.</source>
        <translation>If something fails, open Sync in Settings to see why and try again. The text kept on this computer stays available.</translation>
    </message>
    <message>
        <source>Verrouillage</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>Le verrouillage protège l’accès à l’application avec l’empreinte digitale ou le mot de passe de cet ordinateur. Les fichiers du coffre, eux, sont en clair : lisibles par qui accède au dossier ou au Nextcloud.</source>
        <translation>The lock protects access to the application with the fingerprint or the password of this computer. The vault&apos;s files are plain: readable by anyone who reaches the folder or the Nextcloud.</translation>
    </message>
    <message>
        <source>Importer et exporter</source>
        <translation>Import and export</translation>
    </message>
    <message>
        <source>Le menu Fichier permet d’importer des notes Markdown et des images locales, ou des audios. L’export produit une copie en clair, lisible sans Brivalen.</source>
        <translation>The File menu imports Markdown notes with local images, or audio. The export makes a plain copy, readable without Brivalen.</translation>
    </message>
    <message>
        <source>Corbeille</source>
        <translation>Trash</translation>
    </message>
    <message>
        <source>Les entrées du journal restent dans la corbeille sans limite de temps. Les anciens mémos vocaux y restent 30 jours.</source>
        <translation>Journal entries stay in the trash without a time limit. Old voice memos stay there for 30 days.</translation>
    </message>
    <message>
        <source>À propos</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Assistance</source>
        <translation>Support</translation>
    </message>
</context>
<context>
    <name>brivalen::MacMarkdownTableView</name>
    <message>
        <source>Tableau</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Cellule %1, %2</source>
        <translation>Cell %1, %2</translation>
    </message>
    <message>
        <source>Ajouter une ligne</source>
        <translation>Add a row</translation>
    </message>
    <message>
        <source>Ajouter une colonne</source>
        <translation>Add a column</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Supprimer la ligne</source>
        <translation>Delete the row</translation>
    </message>
    <message>
        <source>Supprimer la colonne</source>
        <translation>Delete the column</translation>
    </message>
</context>
<context>
    <name>brivalen::MacSettingsLayout</name>
    <message>
        <source>Réglages</source>
        <translation>Settings</translation>
    </message>
</context>
<context>
    <name>brivalen::MarkdownImportView</name>
    <message>
        <source>Importer des notes Markdown…</source>
        <translation>Import Markdown Notes…</translation>
    </message>
    <message>
        <source>Les dossiers Markdown, dont les exports AFFiNE, sont copiés dans Pages avec leurs liens et leurs fichiers locaux.</source>
        <translation>Markdown folders, including AFFiNE exports, are copied into Pages with their links and local files.</translation>
    </message>
    <message>
        <source>Choisir les fichiers ou un dossier…</source>
        <translation>Choose Files or a Folder…</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Pièces jointes</source>
        <translation>Attachments</translation>
    </message>
    <message>
        <source>Des liens locaux ou des ancres n’ont pas pu être associés. Ils restent dans le texte.</source>
        <translation>Some local links or anchors could not be matched. They stay in the text.</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Préparer l’import</source>
        <translation>Prepare Import</translation>
    </message>
    <message>
        <source>Importer des fichiers Markdown ou un dossier entier ?</source>
        <translation>Import Markdown files or a whole folder?</translation>
    </message>
    <message>
        <source>Des fichiers…</source>
        <translation>Files…</translation>
    </message>
    <message>
        <source>Un dossier…</source>
        <translation>A Folder…</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Notes Markdown (*.md *.markdown *.MD)</source>
        <translation>Markdown notes (*.md *.markdown *.MD)</translation>
    </message>
    <message>
        <source>Importez au maximum 1 000 notes à la fois.</source>
        <translation>Import at most 1,000 notes at a time.</translation>
    </message>
    <message>
        <source>Impossible de préparer cet import Markdown.</source>
        <translation>This Markdown import could not be prepared.</translation>
    </message>
    <message>
        <source>Erreur inattendue.</source>
        <translation>Unexpected error.</translation>
    </message>
    <message>
        <source>L’import n’a pas pu être terminé. Les notes déjà importées sont conservées.</source>
        <translation>The import could not be completed. The notes already imported are kept.</translation>
    </message>
    <message>
        <source>Importer</source>
        <translation>Import</translation>
    </message>
</context>
<context>
    <name>brivalen::MemoDetailView</name>
    <message>
        <source>Repères</source>
        <translation>Bookmarks</translation>
    </message>
    <message>
        <source>Titre</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>Ajouter un tag</source>
        <translation>Add a tag</translation>
    </message>
    <message>
        <source>Cliquez sur un tag pour le retirer. Les tags déjà employés dans le coffre sont proposés.</source>
        <translation>Click a tag to remove it. Tags already used in the vault are suggested.</translation>
    </message>
    <message>
        <source>Lieu</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Versions conservées</source>
        <translation>Kept versions</translation>
    </message>
    <message>
        <source>Notes qui citent cette page</source>
        <translation>Notes citing this page</translation>
    </message>
    <message>
        <source>Fichier</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Enregistré le</source>
        <translation>Recorded on</translation>
    </message>
    <message>
        <source>Durée</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Qualité</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>Sauvegarde</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>Taille</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Identifiant</source>
        <translation>Identifier</translation>
    </message>
    <message>
        <source>Mettre à la corbeille</source>
        <translation>Move to Trash</translation>
    </message>
    <message>
        <source>Récupérable pendant 30 jours, puis supprimé définitivement.</source>
        <translation>Recoverable for 30 days, then deleted for good.</translation>
    </message>
    <message>
        <source>Position de lecture</source>
        <translation>Playback position</translation>
    </message>
    <message>
        <source>Reculer de 15 secondes</source>
        <translation>Back 15 seconds</translation>
    </message>
    <message>
        <source>Lecture</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Avancer de 15 secondes</source>
        <translation>Forward 15 seconds</translation>
    </message>
    <message>
        <source>Vitesse</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>0,75×</source>
        <translation>0.75×</translation>
    </message>
    <message>
        <source>1×</source>
        <translation>1×</translation>
    </message>
    <message>
        <source>1,5×</source>
        <translation>1.5×</translation>
    </message>
    <message>
        <source>2×</source>
        <translation>2×</translation>
    </message>
    <message>
        <source>0,75 fois</source>
        <translation>0.75 times</translation>
    </message>
    <message>
        <source>vitesse normale</source>
        <translation>normal speed</translation>
    </message>
    <message>
        <source>1,5 fois</source>
        <translation>1.5 times</translation>
    </message>
    <message>
        <source>2 fois</source>
        <translation>2 times</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>La transcription se fait sur l&apos;appareil : rien n&apos;est envoyé. Le texte reconnu rejoint la note, où il reste modifiable et synchronisé comme elle.</source>
        <translation>Transcription happens on the device: nothing is sent. The recognised text joins the note, where it stays editable and synced like it.</translation>
    </message>
    <message>
        <source>Repère %1, à %2</source>
        <translation>Bookmark %1, at %2</translation>
    </message>
    <message>
        <source>Reprend la lecture à cet instant</source>
        <translation>Resumes playback at this moment</translation>
    </message>
    <message>
        <source>Coordonnées</source>
        <translation>Coordinates</translation>
    </message>
    <message>
        <source>± %1 m</source>
        <translation>± %1 m</translation>
    </message>
    <message>
        <source>à %1 mètres près</source>
        <translation>to within %1 metres</translation>
    </message>
    <message>
        <source>Précision</source>
        <translation>Accuracy</translation>
    </message>
    <message>
        <source>Ouvrir dans l&apos;application de cartes</source>
        <translation>Open in the map application</translation>
    </message>
    <message>
        <source>Retenu à l&apos;enregistrement, parce que l&apos;enregistrement de la position était activé.</source>
        <translation>Kept when recording, because recording the position was turned on.</translation>
    </message>
    <message>
        <source>Version illisible, conservée telle quelle.</source>
        <translation>Unreadable version, kept as it is.</translation>
    </message>
    <message>
        <source>Deux appareils ont modifié ce souvenir sans que leurs changements puissent être réunis. La version gardée est celle affichée plus haut ; celles-ci ont été conservées à côté, sans rien écraser. Recopiez ce qui vous importe.</source>
        <translation>Two devices edited this memory without their changes being able to be merged. The version kept is the one shown above; these were kept beside it, overwriting nothing. Copy over what matters to you.</translation>
    </message>
    <message>
        <source>Sans titre</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>Archive · PCM 24 bits</source>
        <translation>Archive · 24-bit PCM</translation>
    </message>
    <message>
        <source>Voix · AAC</source>
        <translation>Voice · AAC</translation>
    </message>
    <message>
        <source>Voix · AAC %1 kb/s</source>
        <translation>Voice · AAC %1 kb/s</translation>
    </message>
    <message>
        <source> · stéréo</source>
        <translation> · stereo</translation>
    </message>
    <message>
        <source>%1 sur %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Version conservée</source>
        <translation>Kept version</translation>
    </message>
    <message>
        <source>Conservée depuis l&apos;appareil %1</source>
        <translation>Kept from the device %1</translation>
    </message>
    <message>
        <source>Conservée le %1 depuis l&apos;appareil %2</source>
        <translation>Kept on %1 from the device %2</translation>
    </message>
    <message>
        <source>Remplacer la note</source>
        <translation>Replace the note</translation>
    </message>
    <message>
        <source>Ajouter à la note</source>
        <translation>Add to the note</translation>
    </message>
</context>
<context>
    <name>brivalen::OnboardingView</name>
    <message>
        <source>Passer</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>%1 / 3</source>
        <translation>%1 / 3</translation>
    </message>
    <message>
        <source>Retour</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Continuer</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Commencer</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Vos souvenirs, chez vous</source>
        <translation>Your memories, at home</translation>
    </message>
    <message>
        <source>Une entrée pour chaque date, y compris à venir. Des pages libres pour vos projets et vos idées.</source>
        <translation>An entry for each date, including upcoming ones. Free pages for your projects and ideas.</translation>
    </message>
    <message>
        <source>Écrivez en Markdown ou en mode visuel, avec photos, audio et dessins dans la même note.</source>
        <translation>Write in Markdown or visually, with photos, audio and drawings in the same note.</translation>
    </message>
    <message>
        <source>Ni compte, ni publicité, ni mesure d&apos;audience.</source>
        <translation>No account, no ads, no analytics.</translation>
    </message>
    <message>
        <source>Une sauvegarde chez vous</source>
        <translation>A backup at home</translation>
    </message>
    <message>
        <source>Si vous avez un Nextcloud, Brivalen y dépose une copie vérifiée de chaque souvenir.</source>
        <translation>If you have a Nextcloud, Brivalen puts a verified copy of every memory there.</translation>
    </message>
    <message>
        <source>Conseil : un compte dédié au coffre. Un mot de passe d&apos;application ouvre tout le compte, pas seulement le dossier du coffre.</source>
        <translation>Tip: an account just for the vault. An app password opens the whole account, not only the vault&apos;s folder.</translation>
    </message>
    <message>
        <source>Maintenant ou plus tard, depuis les réglages.</source>
        <translation>Now or later, from the settings.</translation>
    </message>
    <message>
        <source>En clair, et à vous</source>
        <translation>Plain, and yours</translation>
    </message>
    <message>
        <source>Vos souvenirs sont en clair : lisibles depuis votre Nextcloud, et par son administrateur.</source>
        <translation>Your memories are plain: readable from your Nextcloud, and by its administrator.</translation>
    </message>
    <message>
        <source>L&apos;empreinte digitale ou le mot de passe de session peut verrouiller l&apos;application, sans rien changer aux fichiers.</source>
        <translation>Your fingerprint or session password can lock the application, without changing the files.</translation>
    </message>
    <message>
        <source>Autoriser le micro dès maintenant fait gagner une étape au premier enregistrement.</source>
        <translation>Allowing the microphone now saves a step at the first recording.</translation>
    </message>
    <message>
        <source>Micro autorisé</source>
        <translation>Microphone allowed</translation>
    </message>
    <message>
        <source>Autoriser le micro</source>
        <translation>Allow the microphone</translation>
    </message>
    <message>
        <source>Autorisez le microphone pour Brivalen dans les paramètres du système.</source>
        <translation>Allow the microphone for Brivalen in the system settings.</translation>
    </message>
    <message>
        <source>Nextcloud connecté</source>
        <translation>Nextcloud connected</translation>
    </message>
    <message>
        <source>Connecter un Nextcloud</source>
        <translation>Connect a Nextcloud</translation>
    </message>
</context>
<context>
    <name>brivalen::OwnerPasswordDialog</name>
    <message>
        <source>Authentification</source>
        <translation>Authentication</translation>
    </message>
    <message>
        <source>Mot de passe de %1 :</source>
        <translation>Password of %1:</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Le mot de passe n&apos;a pas pu être vérifié sur ce système.</source>
        <translation>The password could not be checked on this system.</translation>
    </message>
    <message>
        <source>Mot de passe incorrect, trop de tentatives.</source>
        <translation>Wrong password, too many attempts.</translation>
    </message>
    <message>
        <source>Mot de passe incorrect. Réessayez.</source>
        <translation>Wrong password. Try again.</translation>
    </message>
</context>
<context>
    <name>brivalen::PairingView</name>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Adresse du serveur</source>
        <translation>Server address</translation>
    </message>
    <message>
        <source>L&apos;adresse que vous tapez pour ouvrir Nextcloud dans un navigateur. La connexion doit être chiffrée (https).</source>
        <translation>The address you type to open Nextcloud in a browser. The connection must be encrypted (https).</translation>
    </message>
    <message>
        <source>Votre mot de passe Nextcloud se saisit sur la page du serveur, jamais dans Brivalen. Le serveur crée pour cet appareil un accès que vous pourrez révoquer à tout moment.</source>
        <translation>Your Nextcloud password is typed on the server&apos;s page, never in Brivalen. The server creates an access for this device that you can revoke at any time.</translation>
    </message>
    <message>
        <source>Validez l&apos;accès sur la page de Nextcloud…</source>
        <translation>Approve the access on the Nextcloud page…</translation>
    </message>
    <message>
        <source>Arrêter</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Se connecter avec le navigateur</source>
        <translation>Sign in with the browser</translation>
    </message>
    <message>
        <source>Si la connexion par le navigateur n&apos;aboutit pas.</source>
        <translation>If signing in through the browser does not succeed.</translation>
    </message>
    <message>
        <source>Saisir un mot de passe d&apos;application</source>
        <translation>Enter an app password</translation>
    </message>
    <message>
        <source>Accès</source>
        <translation>Access</translation>
    </message>
    <message>
        <source>À créer dans Nextcloud : Paramètres personnels › Sécurité › Appareils et sessions. N&apos;utilisez pas le mot de passe de votre compte : un mot de passe d&apos;application se révoque sans rien changer d&apos;autre.</source>
        <translation>To create in Nextcloud: Personal settings › Security › Devices &amp; sessions. Do not use your account password: an app password can be revoked without changing anything else.</translation>
    </message>
    <message>
        <source>Nom de connexion</source>
        <translation>Login name</translation>
    </message>
    <message>
        <source>Mot de passe d&apos;application</source>
        <translation>App password</translation>
    </message>
    <message>
        <source>Vérification…</source>
        <translation>Checking…</translation>
    </message>
    <message>
        <source>Vérifier l&apos;accès</source>
        <translation>Check the access</translation>
    </message>
    <message>
        <source>Revenir à la connexion par le navigateur</source>
        <translation>Back to signing in through the browser</translation>
    </message>
    <message>
        <source>Accès accordé</source>
        <translation>Access granted</translation>
    </message>
    <message>
        <source>Serveur</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Compte</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Dossier du coffre</source>
        <translation>Vault folder</translation>
    </message>
    <message>
        <source>Créé au premier envoi s&apos;il n&apos;existe pas. Réservez-le au coffre : Brivalen y range ses propres sous-dossiers.</source>
        <translation>Created at the first upload if it does not exist. Keep it for the vault: Brivalen stores its own subfolders there.</translation>
    </message>
    <message>
        <source>Un mot de passe d&apos;application ouvre tous les fichiers de ce compte, pas seulement ce dossier : Nextcloud ne sait pas le restreindre. Pour cloisonner, créez un compte dédié au coffre.</source>
        <translation>An app password opens every file of this account, not only this folder: Nextcloud cannot restrict it. To keep things apart, create an account dedicated to the vault.</translation>
    </message>
    <message>
        <source>Ce serveur n&apos;annonce pas l&apos;envoi par morceaux : les enregistrements de plus de 10 Mo risquent de ne pas partir.</source>
        <translation>This server does not announce chunked uploads: recordings over 10 MB may fail to upload.</translation>
    </message>
    <message>
        <source>Commencer la synchronisation</source>
        <translation>Start syncing</translation>
    </message>
    <message>
        <source>Indiquez un dossier : la racine du compte ne convient pas.</source>
        <translation>Enter a folder: the account&apos;s root will not do.</translation>
    </message>
    <message>
        <source>Certificat non reconnu</source>
        <translation>Unrecognised certificate</translation>
    </message>
    <message>
        <source>N&apos;acceptez qu&apos;après avoir comparé cette empreinte, caractère par caractère, à celle que vous communique l&apos;administrateur du serveur. La page de connexion, ouverte dans le navigateur, pourra afficher son propre avertissement.</source>
        <translation>Accept only after comparing this fingerprint, character by character, with the one the server&apos;s administrator gives you. The login page, opened in the browser, may show its own warning.</translation>
    </message>
    <message>
        <source>Autorité</source>
        <translation>Authority</translation>
    </message>
    <message>
        <source>Empreinte SHA-256</source>
        <translation>SHA-256 fingerprint</translation>
    </message>
    <message>
        <source>Faire confiance à cette autorité</source>
        <translation>Trust this authority</translation>
    </message>
    <message>
        <source>Ne pas faire confiance</source>
        <translation>Do not trust</translation>
    </message>
    <message>
        <source>Se reconnecter</source>
        <translation>Reconnect</translation>
    </message>
    <message>
        <source>Connecter Nextcloud</source>
        <translation>Connect Nextcloud</translation>
    </message>
    <message>
        <source>Adresse de serveur invalide.</source>
        <translation>Invalid server address.</translation>
    </message>
    <message>
        <source>Adresse refusée : la connexion doit être chiffrée (https).</source>
        <translation>Address refused: the connection must be encrypted (https).</translation>
    </message>
    <message>
        <source>Aucun Nextcloud ne répond à cette adresse.</source>
        <translation>No Nextcloud answers at this address.</translation>
    </message>
    <message>
        <source>Le serveur a répondu %1.</source>
        <translation>The server answered %1.</translation>
    </message>
    <message>
        <source>Serveur non pris en charge : %1.</source>
        <translation>Server not supported: %1.</translation>
    </message>
    <message>
        <source>Accès refusé : vérifiez le nom de connexion et le mot de passe d&apos;application.</source>
        <translation>Access refused: check the login name and the app password.</translation>
    </message>
    <message>
        <source>La clé présentée par %1 n&apos;est pas celle qui est épinglée.</source>
        <translation>The key presented by %1 is not the pinned one.</translation>
    </message>
    <message>
        <source>Serveur introuvable. Vérifiez l&apos;adresse.</source>
        <translation>Server not found. Check the address.</translation>
    </message>
    <message>
        <source>Une erreur inattendue s&apos;est produite.</source>
        <translation>An unexpected error occurred.</translation>
    </message>
    <message>
        <source>La connexion par le navigateur n&apos;est pas disponible ici.</source>
        <translation>Signing in through the browser is not available here.</translation>
    </message>
    <message>
        <source>Le certificat de %1 n&apos;est pas reconnu par cet ordinateur. C&apos;est attendu pour une instance à autorité privée — mais c&apos;est aussi ce que produirait une interception.</source>
        <translation>The certificate of %1 is not recognised by this computer. That is expected for an instance with a private authority — but an interception would produce the same.</translation>
    </message>
    <message>
        <source>Sélectionné</source>
        <translation>Selected</translation>
    </message>
    <message>
        <source>Le serveur ne répond pas. Vérifiez l&apos;adresse, ou réessayez quand il sera joignable.</source>
        <translation>The server does not answer. Check the address, or try again once it can be reached.</translation>
    </message>
    <message>
        <source>Pas de connexion. Réessayez une fois cet ordinateur connecté.</source>
        <translation>No connection. Try again once this computer is connected.</translation>
    </message>
</context>
<context>
    <name>brivalen::PrivacySettingsPage</name>
    <message>
        <source>Position</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>Désactivé par défaut. Activé, chaque nouvel enregistrement retient où il a été fait — jamais les anciens.</source>
        <translation>Off by default. When on, each new recording keeps where it was made — never the old ones.</translation>
    </message>
    <message>
        <source>Enregistrer la position</source>
        <translation>Record the location</translation>
    </message>
    <message>
        <source>Autorisez la localisation pour Brivalen dans les paramètres du système, ou désactivez cette option.</source>
        <translation>Allow location for Brivalen in the system settings, or turn this option off.</translation>
    </message>
    <message>
        <source>Verrouillage</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>Verrouiller l&apos;application</source>
        <translation>Lock the application</translation>
    </message>
    <message>
        <source>Aussitôt</source>
        <translation>Immediately</translation>
    </message>
    <message>
        <source>Après 1 minute</source>
        <translation>After 1 minute</translation>
    </message>
    <message>
        <source>Après 5 minutes</source>
        <translation>After 5 minutes</translation>
    </message>
    <message>
        <source>Après 15 minutes</source>
        <translation>After 15 minutes</translation>
    </message>
    <message>
        <source>Redemander</source>
        <translation>Ask again</translation>
    </message>
    <message>
        <source>État du coffre</source>
        <translation>Vault status</translation>
    </message>
</context>
<context>
    <name>brivalen::RecordSheet</name>
    <message>
        <source>Enregistrement en cours</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>Repère posé</source>
        <translation>Marker placed</translation>
    </message>
    <message>
        <source>Enregistrement arrêté : l&apos;espace disque manque. Ce qui a été capté est conservé.</source>
        <translation>Recording stopped: the disk is running out of space. What was captured is kept.</translation>
    </message>
    <message>
        <source>Nouveau souvenir</source>
        <translation>New Memory</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Qualité Archive · environ 518 Mo par heure</source>
        <translation>Archive quality · about 518 MB per hour</translation>
    </message>
    <message>
        <source>Arrêter et enregistrer</source>
        <translation>Stop and save</translation>
    </message>
    <message>
        <source>Poser un repère</source>
        <translation>Place a marker</translation>
    </message>
    <message>
        <source>Durée enregistrée</source>
        <translation>Recorded time</translation>
    </message>
    <message>
        <source>Enregistrement arrêté</source>
        <translation>Recording stopped</translation>
    </message>
    <message>
        <source>Enregistrement impossible</source>
        <translation>Cannot record</translation>
    </message>
    <message>
        <source>En pause</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>Enregistrement</source>
        <translation>Recording</translation>
    </message>
    <message numerus="yes">
        <source>%n repères</source>
        <translation>
            <numerusform>%n marker</numerusform>
            <numerusform>%n markers</numerusform>
        </translation>
    </message>
    <message>
        <source>Reprendre</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Mettre en pause</source>
        <translation>Pause</translation>
    </message>
</context>
<context>
    <name>brivalen::SettingsWindow</name>
    <message>
        <source>Réglages</source>
        <translation>Settings</translation>
    </message>
</context>
<context>
    <name>brivalen::SingleInstance</name>
    <message>
        <source>Brivalen est déjà ouvert mais ne répond pas.</source>
        <translation>Brivalen is already open but does not answer.</translation>
    </message>
    <message>
        <source>Le verrou du coffre n&apos;a pas pu être créé.</source>
        <translation>The vault&apos;s lock could not be created.</translation>
    </message>
    <message>
        <source>Brivalen ne peut pas recevoir les demandes d&apos;autres lancements.</source>
        <translation>Brivalen cannot receive the requests of later launches.</translation>
    </message>
</context>
<context>
    <name>brivalen::SyncController</name>
    <message>
        <source>La copie du serveur avait disparu. Elle a été reconstruite depuis cet appareil ; rien n&apos;a été supprimé ici.</source>
        <translation>The server copy had disappeared. It was rebuilt from this device; nothing was deleted here.</translation>
    </message>
    <message>
        <source>Un enregistrement est en cours : terminez-le avant de remplacer le coffre de cet appareil.</source>
        <translation>A recording is in progress: finish it before replacing this device&apos;s vault.</translation>
    </message>
    <message>
        <source>L&apos;appairage n&apos;a pas pu être relu : </source>
        <translation>The pairing could not be read back: </translation>
    </message>
    <message>
        <source>Réglage non enregistré : </source>
        <translation>Setting not saved: </translation>
    </message>
    <message>
        <source>La déconnexion n&apos;a pas abouti : </source>
        <translation>Disconnecting did not succeed: </translation>
    </message>
    <message>
        <source>L&apos;historique n&apos;a pas pu être effacé : </source>
        <translation>The history could not be cleared: </translation>
    </message>
    <message>
        <source>Nextcloud %1 ; la version %2 ou ultérieure est nécessaire</source>
        <translation>Nextcloud %1; version %2 or later is needed</translation>
    </message>
    <message>
        <source>L&apos;épinglage demande une connexion au serveur. </source>
        <translation>Pinning needs a connection to the server. </translation>
    </message>
    <message>
        <source>La clé du serveur n&apos;a pas pu être relevée.</source>
        <translation>The server&apos;s key could not be read.</translation>
    </message>
    <message>
        <source>Une erreur inattendue est survenue.</source>
        <translation>An unexpected error occurred.</translation>
    </message>
    <message>
        <source>Le serveur a répondu %1. Nouvel essai à la prochaine synchronisation.</source>
        <translation>The server answered %1. Another try at the next sync.</translation>
    </message>
    <message>
        <source>Serveur non pris en charge : %1.</source>
        <translation>Server not supported: %1.</translation>
    </message>
    <message>
        <source>L&apos;espace de votre Nextcloud est plein. Les souvenirs restent en sécurité sur cet appareil.</source>
        <translation>Your Nextcloud storage is full. Your memories stay safe on this device.</translation>
    </message>
    <message>
        <source>Le dossier du coffre a changé. Relancez la synchronisation pour vérifier son état.</source>
        <translation>The vault&apos;s folder has changed. Run the sync again to check its state.</translation>
    </message>
    <message>
        <source>La fusion est bloquée par des données illisibles, des souvenirs en commun ou des suppressions qui se recoupent. Choisissez une autre option.</source>
        <translation>The merge is blocked by unreadable data, memories in common or deletions that overlap. Choose another option.</translation>
    </message>
    <message>
        <source>Le certificat de %1 n&apos;est pas reconnu. Examinez-le avant de l&apos;accepter : c&apos;est aussi ce que produirait une interception.</source>
        <translation>The certificate of %1 is not recognised. Examine it before accepting it: an interception would produce the same.</translation>
    </message>
    <message>
        <source>La clé présentée par %1 n&apos;est pas celle qui est épinglée : connexion refusée. Si le serveur a changé de clé, retirez l&apos;épinglage.</source>
        <translation>The key presented by %1 is not the pinned one: connection refused. If the server changed its key, remove the pinning.</translation>
    </message>
    <message>
        <source>Plafond mensuel de données mobiles atteint : la synchronisation attend le Wi-Fi.</source>
        <translation>Monthly mobile data cap reached: the sync is waiting for Wi-Fi.</translation>
    </message>
    <message>
        <source>En attente du Wi-Fi : les données mobiles sont désactivées pour la synchronisation.</source>
        <translation>Waiting for Wi-Fi: mobile data is turned off for sync.</translation>
    </message>
    <message>
        <source>Pas de connexion. La synchronisation reprendra plus tard.</source>
        <translation>No connection. The sync will resume later.</translation>
    </message>
    <message>
        <source>Le serveur ne répond pas. La synchronisation reprendra plus tard.</source>
        <translation>The server does not answer. The sync will resume later.</translation>
    </message>
    <message>
        <source>Un fichier avait disparu du serveur. Il est renvoyé depuis cet appareil.</source>
        <translation>A file had disappeared from the server. It is sent again from this device.</translation>
    </message>
    <message>
        <source>L&apos;audio d&apos;un souvenir diffère entre cet appareil et le serveur. Rien n&apos;a été écrasé.</source>
        <translation>The audio of a memory differs between this device and the server. Nothing was overwritten.</translation>
    </message>
    <message>
        <source>Un souvenir n&apos;a plus d&apos;audio, ni sur cet appareil ni sur le serveur.</source>
        <translation>A memory no longer has its audio, neither on this device nor on the server.</translation>
    </message>
    <message>
        <source>Un souvenir n&apos;a pas pu être relu sur cet appareil, verrouillé peut-être. Il partira à la prochaine synchronisation.</source>
        <translation>A memory could not be read again on this device, perhaps locked. It will go at the next sync.</translation>
    </message>
    <message>
        <source>Deux versions d&apos;un souvenir n&apos;ont pas pu être réunies. L&apos;une a été gardée, l&apos;autre conservée à côté : rien n&apos;a été écrasé.</source>
        <translation>Two versions of a memory could not be merged. One was kept, the other kept beside it: nothing was overwritten.</translation>
    </message>
    <message>
        <source>Un fichier abîmé a été écarté : son empreinte ne correspond pas.</source>
        <translation>A damaged file was set aside: its fingerprint does not match.</translation>
    </message>
    <message>
        <source>Une requête au serveur a échoué (%1).</source>
        <translation>A request to the server failed (%1).</translation>
    </message>
    <message>
        <source>Une requête au serveur a échoué.</source>
        <translation>A request to the server failed.</translation>
    </message>
    <message>
        <source>La synchronisation n&apos;est pas allée au bout. Elle reprendra à la prochaine occasion.</source>
        <translation>The sync did not finish. It will resume at the next opportunity.</translation>
    </message>
    <message>
        <source>Le dossier distant porte un coffre différent de celui de cet appareil. Rien n&apos;a été fusionné ni écrasé : choisissez un autre dossier, ou appairez cet appareil au coffre qui s&apos;y trouve déjà.</source>
        <translation>The remote folder holds a vault other than this device&apos;s. Nothing was merged or overwritten: choose another folder, or pair this device with the vault already there.</translation>
    </message>
    <message>
        <source>Un autre coffre occupe ce dossier</source>
        <translation>Another vault occupies this folder</translation>
    </message>
    <message numerus="yes">
        <source>%n souvenirs renvoyés depuis cet appareil</source>
        <translation>
            <numerusform>%n memory sent again from this device</numerusform>
            <numerusform>%n memories sent again from this device</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message numerus="yes">
        <source>%n invérifiables</source>
        <translation>
            <numerusform>%n unverifiable</numerusform>
            <numerusform>%n unverifiable</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>rien n&apos;a pu être vérifié (%n invérifiables)</source>
        <translation>
            <numerusform>nothing could be verified (%n unverifiable)</numerusform>
            <numerusform>nothing could be verified (%n unverifiable)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n intacts</source>
        <translation>
            <numerusform>%n intact</numerusform>
            <numerusform>%n intact</numerusform>
        </translation>
    </message>
    <message>
        <source>rien à vérifier</source>
        <translation>nothing to verify</translation>
    </message>
    <message>
        <source>tout est intact</source>
        <translation>everything is intact</translation>
    </message>
</context>
<context>
    <name>brivalen::SyncJournalView</name>
    <message>
        <source>Historique de synchronisation</source>
        <translation>Sync history</translation>
    </message>
    <message>
        <source>Synchronisation</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Aucune synchronisation</source>
        <translation>No sync</translation>
    </message>
    <message>
        <source>Chaque tentative apparaîtra ici, réussie ou non.</source>
        <translation>Every attempt will appear here, successful or not.</translation>
    </message>
    <message>
        <source>Effacer le journal ?</source>
        <translation>Clear the history?</translation>
    </message>
    <message>
        <source>Seul l&apos;historique est effacé : ni les souvenirs ni leur sauvegarde ne sont touchés.</source>
        <translation>Only the history is cleared: neither the memories nor their backup are touched.</translation>
    </message>
    <message>
        <source>Effacer le journal</source>
        <translation>Clear the history</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>brivalen::SyncSettingsView</name>
    <message>
        <source>Synchronisation</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>Copie de sécurité exportée.</source>
        <translation>Backup copy exported.</translation>
    </message>
    <message>
        <source>Jamais</source>
        <translation>Never</translation>
    </message>
    <message>
        <source>Aucun souvenir</source>
        <translation>No memory</translation>
    </message>
    <message>
        <source>Le serveur recalcule l&apos;empreinte de chaque audio sauvegardé, sans rien retélécharger. Ce contrôle a lieu aussi une fois par mois, en arrière-plan.</source>
        <translation>The server recomputes the fingerprint of each backed-up audio, without downloading anything again. This check also runs once a month, in the background.</translation>
    </message>
    <message>
        <source>Dernier contrôle %1.</source>
        <translation>Last check %1.</translation>
    </message>
    <message>
        <source>Garder le coffre de cet appareil</source>
        <translation>Keep this device&apos;s vault</translation>
    </message>
    <message>
        <source>Fusionner les deux coffres</source>
        <translation>Merge the two vaults</translation>
    </message>
    <message>
        <source>Rejoindre le coffre distant</source>
        <translation>Join the remote vault</translation>
    </message>
    <message>
        <source>Garder le coffre Nextcloud</source>
        <translation>Keep the Nextcloud vault</translation>
    </message>
    <message>
        <source>Le coffre Nextcloud sera déplacé dans un dossier de sauvegarde. Le coffre de cet appareil prendra sa place.</source>
        <translation>The Nextcloud vault will be moved to a backup folder. This device&apos;s vault will take its place.</translation>
    </message>
    <message>
        <source>Les deux coffres seront réunis dans le dossier Nextcloud actuel. Une copie du coffre de cet appareil sera conservée.</source>
        <translation>The two vaults will be merged in the current Nextcloud folder. A copy of this device&apos;s vault will be kept.</translation>
    </message>
    <message>
        <source>Le coffre de cet appareil est vide. Les souvenirs du dossier Nextcloud seront téléchargés ici.</source>
        <translation>This device&apos;s vault is empty. The memories of the Nextcloud folder will be downloaded here.</translation>
    </message>
    <message>
        <source>Une copie du coffre de cet appareil sera conservée ici. Le coffre Nextcloud sera téléchargé à sa place.</source>
        <translation>A copy of this device&apos;s vault will be kept here. The Nextcloud vault will be downloaded in its place.</translation>
    </message>
    <message>
        <source>Déconnecter Nextcloud ?</source>
        <translation>Disconnect Nextcloud?</translation>
    </message>
    <message>
        <source>Rien n&apos;est supprimé : les souvenirs restent sur cet appareil et sur le serveur. Le mot de passe d&apos;application est effacé du trousseau ; révoquez-le aussi dans Nextcloud.</source>
        <translation>Nothing is deleted: the memories stay on this device and on the server. The app password is removed from the keyring; revoke it in Nextcloud too.</translation>
    </message>
    <message>
        <source>Déconnecter cet appareil</source>
        <translation>Disconnect this device</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Résoudre le conflit de coffres</source>
        <translation>Resolve the vault conflict</translation>
    </message>
    <message>
        <source>Dossier du coffre</source>
        <translation>Vault folder</translation>
    </message>
    <message>
        <source>Choisissez un dossier séparé. Il sera créé au premier envoi s&apos;il n&apos;existe pas.</source>
        <translation>Choose a separate folder. It will be created at the first upload if it does not exist.</translation>
    </message>
    <message>
        <source>Commencer la synchronisation</source>
        <translation>Start syncing</translation>
    </message>
    <message>
        <source>Brivalen fonctionne entièrement sans serveur. Pour sauvegarder vos souvenirs, connectez un dossier de votre propre Nextcloud : ils y sont envoyés, vérifiés, et restent aussi sur cet appareil.</source>
        <translation>Brivalen works fully without a server. To back up your memories, connect a folder of your own Nextcloud: they are sent there, verified, and also stay on this device.</translation>
    </message>
    <message>
        <source>Connecter un Nextcloud</source>
        <translation>Connect a Nextcloud</translation>
    </message>
    <message>
        <source>Nextcloud refuse l&apos;accès de cet appareil : le mot de passe d&apos;application a sans doute été révoqué. Vos souvenirs restent ici, rien n&apos;est perdu.</source>
        <translation>Nextcloud refuses this device&apos;s access: the app password has probably been revoked. Your memories stay here, nothing is lost.</translation>
    </message>
    <message>
        <source>Se reconnecter</source>
        <translation>Reconnect</translation>
    </message>
    <message>
        <source>Examiner le certificat du serveur</source>
        <translation>Examine the server&apos;s certificate</translation>
    </message>
    <message>
        <source>État</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Dernière synchronisation</source>
        <translation>Last sync</translation>
    </message>
    <message>
        <source>En attente</source>
        <translation>Pending</translation>
    </message>
    <message>
        <source>Synchronisation en cours…</source>
        <translation>Syncing…</translation>
    </message>
    <message>
        <source>Synchroniser maintenant</source>
        <translation>Sync now</translation>
    </message>
    <message>
        <source>Historique de synchronisation</source>
        <translation>Sync history</translation>
    </message>
    <message>
        <source>Contrôle en cours…</source>
        <translation>Checking…</translation>
    </message>
    <message>
        <source>Contrôler le coffre distant</source>
        <translation>Check the remote vault</translation>
    </message>
    <message>
        <source>Intégrité</source>
        <translation>Integrity</translation>
    </message>
    <message>
        <source>Nextcloud</source>
        <translation>Nextcloud</translation>
    </message>
    <message>
        <source>Serveur</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Compte</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Dossier</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Option avancée. Épinglée, la clé que présente aujourd&apos;hui le serveur est la seule acceptée : si un renouvellement de certificat en change, la synchronisation s&apos;arrête jusqu&apos;à ce que l&apos;épinglage soit retiré.</source>
        <translation>Advanced option. Once pinned, the key the server presents today is the only one accepted: if a certificate renewal changes it, syncing stops until the pinning is removed.</translation>
    </message>
    <message>
        <source>Autorité privée acceptée</source>
        <translation>Private authority accepted</translation>
    </message>
    <message>
        <source>Épingler la clé du serveur</source>
        <translation>Pin the server&apos;s key</translation>
    </message>
    <message>
        <source>Sécurité de la connexion</source>
        <translation>Connection security</translation>
    </message>
    <message>
        <source>Choisir un autre dossier</source>
        <translation>Choose another folder</translation>
    </message>
    <message>
        <source>Copies de sécurité des coffres</source>
        <translation>Vault backup copies</translation>
    </message>
    <message>
        <source>Dossier de sauvegarde Nextcloud</source>
        <translation>Nextcloud backup folder</translation>
    </message>
    <message>
        <source>Exporter la copie locale</source>
        <translation>Export the local copy</translation>
    </message>
    <message numerus="yes">
        <source>%n souvenirs</source>
        <translation>
            <numerusform>%n memory</numerusform>
            <numerusform>%n memories</numerusform>
        </translation>
    </message>
    <message>
        <source>Dernier contrôle %1 : %2.</source>
        <translation>Last check %1: %2.</translation>
    </message>
    <message>
        <source>« %1 »</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Le serveur n&apos;a pas donné l&apos;empreinte des fichiers invérifiables : rien ne confirme qu&apos;ils sont intacts.</source>
        <translation>The server gave no checksum for the unverifiable files: nothing confirms they are intact.</translation>
    </message>
    <message>
        <source>Invérifiables, faute d&apos;empreinte donnée par le serveur : %1.</source>
        <translation>Unverifiable, for want of a checksum from the server: %1.</translation>
    </message>
    <message numerus="yes">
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
        <source>Sélectionné</source>
        <translation>Selected</translation>
    </message>
</context>
<context>
    <name>brivalen::TagEditor</name>
    <message>
        <source>Retire ce tag</source>
        <translation>Removes this tag</translation>
    </message>
    <message>
        <source>Ajoute ce tag</source>
        <translation>Adds this tag</translation>
    </message>
</context>
<context>
    <name>brivalen::TranscriptReviewPanel</name>
    <message>
        <source>Transcrire l&apos;enregistrement</source>
        <translation>Transcribe the recording</translation>
    </message>
    <message>
        <source>Transcription en cours…</source>
        <translation>Transcribing…</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Transcription</source>
        <translation>Transcript</translation>
    </message>
    <message>
        <source>Ignorer</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>La transcription a échoué. L&apos;enregistrement est intact ; réessayez.</source>
        <translation>The transcription failed. The recording is intact; try again.</translation>
    </message>
    <message>
        <source>Texte</source>
        <translation>Text</translation>
    </message>
</context>
<context>
    <name>brivalen::TranscriptionLanguagePicker</name>
    <message>
        <source>Langue de l’enregistrement</source>
        <translation>Recording language</translation>
    </message>
</context>
<context>
    <name>brivalen::TrashModel</name>
    <message>
        <source>La corbeille n&apos;a pas pu être lue : %1</source>
        <translation>The Trash could not be read: %1</translation>
    </message>
    <message>
        <source>Restauration impossible : %1</source>
        <translation>Cannot restore: %1</translation>
    </message>
</context>
<context>
    <name>brivalen::TrashView</name>
    <message>
        <source>Corbeille</source>
        <translation>Trash</translation>
    </message>
    <message>
        <source>Vider la corbeille</source>
        <translation>Empty the Trash</translation>
    </message>
    <message>
        <source>La suppression sera propagée au coffre Nextcloud lors de la synchronisation.</source>
        <translation>The deletion will reach the Nextcloud vault at the next sync.</translation>
    </message>
    <message>
        <source>Restaurer</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Corbeille vide</source>
        <translation>Trash empty</translation>
    </message>
    <message>
        <source>Les entrées du journal restent récupérables dans cette corbeille. Les souvenirs vocaux sont conservés 30 jours.</source>
        <translation>Journal entries stay recoverable in this Trash. Voice memories are kept for 30 days.</translation>
    </message>
    <message>
        <source>Suppression en cours…</source>
        <translation>Deleting…</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Le journal n&apos;a pas pu être lu. Les fichiers sont conservés.</source>
        <translation>The journal could not be read. The files are kept.</translation>
    </message>
    <message>
        <source>Souvenir du %1</source>
        <translation>Memory of %1</translation>
    </message>
    <message numerus="yes">
        <source>Supprimé définitivement dans %n jour(s)</source>
        <translation>
            <numerusform>Deleted for good in %n day</numerusform>
            <numerusform>Deleted for good in %n days</numerusform>
        </translation>
    </message>
    <message>
        <source>Sera supprimé au prochain lancement</source>
        <translation>Will be deleted at the next launch</translation>
    </message>
    <message>
        <source>Vider la corbeille ?</source>
        <translation>Empty the Trash?</translation>
    </message>
    <message>
        <source>Les entrées, leurs versions et les fichiers audio seront supprimés définitivement. Nextcloud peut conserver ses propres copies.</source>
        <translation>The entries, their versions and the audio files will be deleted for good. Nextcloud may keep its own copies.</translation>
    </message>
    <message>
        <source>Vider maintenant</source>
        <translation>Empty now</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Certains éléments n’ont pas pu être supprimés. Réessayez.</source>
        <translation>Some items could not be deleted. Try again.</translation>
    </message>
</context>
<context>
    <name>brivalen::VaultIdentity</name>
    <message>
        <source>Réglages du coffre illisibles : </source>
        <translation>Unreadable vault settings: </translation>
    </message>
</context>
<context>
    <name>brivalen::VaultOverviewView</name>
    <message>
        <source>État du coffre</source>
        <translation>Vault status</translation>
    </message>
    <message>
        <source>Contenu</source>
        <translation>Content</translation>
    </message>
    <message>
        <source>Afficher les fichiers du coffre</source>
        <translation>Show the vault&apos;s files</translation>
    </message>
    <message>
        <source>Souvenirs vocaux</source>
        <translation>Voice memories</translation>
    </message>
    <message>
        <source>Entrées du journal</source>
        <translation>Journal entries</translation>
    </message>
    <message>
        <source>Non disponible</source>
        <translation>Not available</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Durée totale</source>
        <translation>Total duration</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Premier souvenir</source>
        <translation>First memory</translation>
    </message>
    <message>
        <source>Métadonnées illisibles</source>
        <translation>Unreadable metadata</translation>
    </message>
    <message>
        <source>Les entrées du journal restent ici sans limite de temps. Les anciens mémos vocaux restent 30 jours.</source>
        <translation>Journal entries stay here with no time limit. Old voice memos stay 30 days.</translation>
    </message>
    <message>
        <source>Corbeille</source>
        <translation>Trash</translation>
    </message>
    <message>
        <source>Vide</source>
        <translation>Empty</translation>
    </message>
    <message>
        <source>Sauvegarde</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>En attente</source>
        <translation>Pending</translation>
    </message>
    <message>
        <source>Dernière synchronisation</source>
        <translation>Last sync</translation>
    </message>
    <message>
        <source>Jamais</source>
        <translation>Never</translation>
    </message>
    <message>
        <source>Dernier contrôle d&apos;intégrité</source>
        <translation>Last integrity check</translation>
    </message>
    <message>
        <source>Aucun Nextcloud n&apos;est connecté : les souvenirs ne sont que sur cet appareil.</source>
        <translation>No Nextcloud is connected: the memories are only on this device.</translation>
    </message>
    <message>
        <source>Résultat du contrôle</source>
        <translation>Check result</translation>
    </message>
</context>
<context>
    <name>brivalen::VaultSetupAlert</name>
    <message>
        <source>Brivalen ne peut pas ouvrir votre coffre.</source>
        <translation>Brivalen cannot open your vault.</translation>
    </message>
    <message>
        <source>%1

Vérifiez que le dossier « %2 » existe, qu&apos;il vous appartient et que vous pouvez y écrire, puis réessayez.</source>
        <translation>%1

Check that the folder “%2” exists, that it belongs to you and that you can write in it, then try again.</translation>
    </message>
    <message>
        <source>Réessayer</source>
        <translation>Try again</translation>
    </message>
    <message>
        <source>Afficher le dossier</source>
        <translation>Show the folder</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>%1

Le dossier « %2 » est affiché dans le gestionnaire de fichiers.</source>
        <translation>%1

The folder “%2” is shown in the file manager.</translation>
    </message>
    <message>
        <source>%1

%2</source>
        <translation>%1

%2</translation>
    </message>
</context>
<context>
    <name>brivalen::WarningRow</name>
    <message>
        <source>Attention. </source>
        <translation>Warning. </translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>brivalen::WritingSettingsPage</name>
    <message>
        <source>Écriture</source>
        <translation>Writing</translation>
    </message>
    <message>
        <source>Le rappel est une notification locale : rien n&apos;est inscrit à un service distant, et son texte ne dit jamais ce que vous avez écrit. La question du jour s&apos;affiche sur l&apos;accueil tant que la journée n&apos;a rien reçu.</source>
        <translation>The reminder is a local notification: nothing is registered with a remote service, and its text never tells what you wrote. The daily question shows on the home as long as the day has received nothing.</translation>
    </message>
    <message>
        <source>Rappel quotidien</source>
        <translation>Daily reminder</translation>
    </message>
    <message>
        <source>Heure du rappel</source>
        <translation>Reminder time</translation>
    </message>
    <message>
        <source>Aucun service de notifications ne fonctionne sur cet ordinateur : le rappel ne pourrait pas s&apos;afficher.</source>
        <translation>No notification service is running on this computer: the reminder could not be shown.</translation>
    </message>
    <message>
        <source>Question du jour</source>
        <translation>Daily question</translation>
    </message>
    <message>
        <source>Enregistrement</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>La qualité Voix suffit pour la parole. Archive conserve le signal sans compression, pour un entretien ou une voix qu&apos;on ne pourra pas réenregistrer.</source>
        <translation>Voice quality is enough for speech. Archive keeps the signal uncompressed, for an interview or a voice that cannot be recorded again.</translation>
    </message>
    <message>
        <source>Voix — environ 43 Mo par heure</source>
        <translation>Voice — about 43 MB per hour</translation>
    </message>
    <message>
        <source>Archive — environ 518 Mo par heure</source>
        <translation>Archive — about 518 MB per hour</translation>
    </message>
    <message>
        <source>Qualité d&apos;enregistrement</source>
        <translation>Recording quality</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Brivalen ne trouve aucun dossier de données pour y garder le coffre. Vérifiez que votre dossier personnel est accessible.</source>
        <translation>Brivalen cannot find a data folder to keep the vault in. Check that your home folder is accessible.</translation>
    </message>
</context>
</TS>
