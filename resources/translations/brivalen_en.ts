<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>AudioProfile</name>
    <message>
        <source>Qualité audio inconnue : %1</source>
        <translation>Unknown audio quality: %1</translation>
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
</TS>
