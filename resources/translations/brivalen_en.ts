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
    <name>RecordingController</name>
    <message>
        <source>Espace insuffisant : environ %1 minutes d&apos;enregistrement disponibles.</source>
        <translation>Not enough space: about %1 minutes of recording available.</translation>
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
        <source>Activer le verrouillage d&apos;Brivalen</source>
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
    <name>brivalen::HelpWindow</name>
    <message>
        <source>Aide Brivalen</source>
        <translation>Brivalen Help</translation>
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
    <name>brivalen::VaultIdentity</name>
    <message>
        <source>Réglages du coffre illisibles : </source>
        <translation>Unreadable vault settings: </translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Brivalen ne trouve aucun dossier de données pour y garder le coffre. Vérifiez que votre dossier personnel est accessible.</source>
        <translation>Brivalen cannot find a data folder to keep the vault in. Check that your home folder is accessible.</translation>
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
</context>
<context>
    <name>brivalen::DisplaySettingsPage</name>
    <message>
        <source>Affichage</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>La taille du système reste la référence ; les autres valeurs ne changent qu&apos;Brivalen.</source>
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
    <name>brivalen::MacSettingsLayout</name>
    <message>
        <source>Réglages</source>
        <translation>Settings</translation>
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
        <source>Autorisez les notifications pour Brivalen dans les paramètres du système.</source>
        <translation>Allow notifications for Brivalen in the system settings.</translation>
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
</context>
<context>
    <name>brivalen::LibraryWindowModel</name>
    <message>
        <source>Sur cet appareil</source>
        <translation>On this device</translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryView</name>
    <message>
        <source>Mémo vocal</source>
        <translation>Voice memo</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Choisissez un mémo pour l&apos;écouter et le modifier.</source>
        <translation>Choose a memo to listen to it and edit it.</translation>
    </message>
    <message>
        <source>Aucun mémo pour l&apos;instant.
Les enregistrements et les fichiers audio importés apparaîtront ici.</source>
        <translation>No memos yet.
Recordings and imported audio files will appear here.</translation>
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
</TS>
