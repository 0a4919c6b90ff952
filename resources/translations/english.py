# Fills the English translations of brivalen_en.ts after lupdate:
#   python3 resources/translations/english.py resources/translations/brivalen_en.ts
EN = {
"Partager le souvenir": "Share the memory",
"L’export est en clair, avec les pièces jointes.": "The export is unencrypted, attachments included.",
"Fermer": "Close",
"Partager": "Share",
"Afficher dans le gestionnaire de fichiers": "Show in the file manager",
"Envoyer par e-mail": "Send by e-mail",
"Brivalen ne trouve aucun dossier de données pour y garder le coffre. Vérifiez que votre dossier personnel est accessible.": "Brivalen cannot find a data folder to keep the vault in. Check that your home folder is accessible.",
"Le coffre n'a pas pu être préparé : %1": "The vault could not be prepared: %1",
"Ouvrir Brivalen": "Open Brivalen",
"Activer le verrouillage de Brivalen": "Turn on the Brivalen lock",
"Brivalen est verrouillé": "Brivalen is locked",
"Déverrouiller": "Unlock",
"Qualité audio inconnue : %1": "Unknown audio quality: %1",
"Impossible de copier « %1 »": "Cannot copy “%1”",
"Le trousseau du système est verrouillé. Déverrouillez-le (en ouvrant votre session ou dans le gestionnaire de mots de passe), puis réessayez.": "The system keyring is locked. Unlock it (by logging in to your session or in the password manager), then try again.",
"Le trousseau du système n'a pas de trousseau par défaut où ranger les mots de passe. Créez-en un dans le gestionnaire de mots de passe, puis réessayez.": "The system keyring has no default keyring to keep passwords in. Create one in the password manager, then try again.",
"Le service de trousseau du système ne répond pas. Vérifiez qu'il est lancé (par exemple GNOME Keyring), puis réessayez : Brivalen s'y reconnecte dès qu'il revient.": "The system keyring service is not responding. Check that it is running (GNOME Keyring, for example), then try again: Brivalen reconnects to it as soon as it is back.",
"Le trousseau a renvoyé une erreur (%1).": "The keyring returned an error (%1).",
"En lecture": "Playing",
"&Fichier": "&File",
"É&dition": "&Edit",
"&Présentation": "&View",
"&Aide": "&Help",
"Nouvelle fenêtre": "New Window",
"Capture rapide": "Quick Capture",
"Écrire un souvenir": "Write a Memory",
"Nouvelle page": "New Page",
"Dictaphone": "Dictaphone",
"Enregistrer": "Save",
"Exporter la page en Markdown…": "Export Page as Markdown…",
"Importer des notes Markdown…": "Import Markdown Notes…",
"Importer des fichiers audio": "Import Audio Files",
"Exporter le coffre": "Export the Vault",
"Déplacer des pages…": "Move Pages…",
"Ouvrir une note": "Open a Note",
"Espace de travail": "Workspace",
"Aller à aujourd'hui": "Go to Today",
"Statistiques": "Statistics",
"Lieux": "Places",
"Corbeille": "Trash",
"Agrandir le texte": "Larger Text",
"Réduire le texte": "Smaller Text",
"Rechercher": "Find",
"Rechercher partout": "Search Everywhere",
"Aide Brivalen": "Brivalen Help",
"Réglages…": "Settings…",
"Quitter": "Quit",
"Un moment pour vous": "A moment for you",
"Quelques lignes, une photo, ou une minute de voix.": "A few lines, a photo, or a minute of voice.",
"Le gestionnaire de fichiers n'a pas pu afficher les fichiers.": "The file manager could not show the files.",
"Un fichier exporté n'a pas pu être ouvert.": "An exported file could not be opened.",
"La messagerie n'a pas pu préparer le message.": "The mail application could not prepare the message.",
"Impossible d'examiner « %1 »": "Cannot examine “%1”",
"Impossible de lire « %1 »": "Cannot read “%1”",
"Impossible d'écrire « %1 »": "Cannot write “%1”",
"Impossible de créer le dossier « %1 »": "Cannot create the folder “%1”",
"Impossible de changer les droits de « %1 »": "Cannot change the permissions of “%1”",
"Impossible de déplacer « %1 »": "Cannot move “%1”",
"Impossible de supprimer « %1 »": "Cannot delete “%1”",
"Impossible de lister « %1 »": "Cannot list “%1”",
"Impossible de mesurer l'espace libre de « %1 »": "Cannot measure the free space of “%1”",
"Nom de fichier audio invalide : « %1 »": "Invalid audio file name: “%1”",
"Le nombre %1 n'est pas un entier valable.": "The number %1 is not a valid integer.",
"Date illisible : %1": "Unreadable date: %1",
"le contenu n'est pas du JSON valable": "the content is not valid JSON",
"la clé « %1 » est absente": "the key “%1” is missing",
"la clé « %1 » n'a pas de valeur": "the key “%1” has no value",
"la valeur de « %1 » n'a pas le type attendu": "the value of “%1” does not have the expected type",
"une valeur ne peut pas être écrite en JSON (%1)": "a value cannot be written as JSON (%1)",
"Identifiant ULID invalide : ": "Invalid ULID identifier: ",
"ce mémo existe déjà (%1)": "this memo already exists (%1)",
"mémo introuvable (%1)": "memo not found (%1)",
"fichier audio introuvable (%1)": "audio file not found (%1)",
"Authentification": "Authentication",
"Mot de passe de %1 :": "Password of %1:",
"Valider": "Confirm",
"Annuler": "Cancel",
"Le mot de passe n'a pas pu être vérifié sur ce système.": "The password could not be checked on this system.",
"Mot de passe incorrect, trop de tentatives.": "Wrong password, too many attempts.",
"Mot de passe incorrect. Réessayez.": "Wrong password. Try again.",
"Réglages": "Settings",
"Brivalen est déjà ouvert mais ne répond pas.": "Brivalen is already open but does not answer.",
"Le verrou du coffre n'a pas pu être créé.": "The vault's lock could not be created.",
"Brivalen ne peut pas recevoir les demandes d'autres lancements.": "Brivalen cannot receive the requests of later launches.",
"fichier ou dossier introuvable": "no such file or folder",
"un fichier de ce nom existe déjà": "a file of that name already exists",
"accès refusé": "access denied",
"espace disque insuffisant": "not enough disk space",
"c'est un dossier, pas un fichier": "it is a folder, not a file",
"un élément du chemin n'est pas un dossier": "a part of the path is not a folder",
"le disque est en lecture seule": "the disk is read-only",
"le fichier est trop volumineux": "the file is too large",
"erreur d'entrée-sortie": "input/output error",
"nom de fichier trop long": "file name too long",
"le dossier n'est pas vide": "the folder is not empty",
"déplacement impossible entre deux volumes": "cannot move between two volumes",
"trop de liens symboliques": "too many symbolic links",
"opération non valable pour ce fichier": "operation not valid for this file",
"erreur système %1 (%2)": "system error %1 (%2)",
"erreur inattendue (%1)": "unexpected error (%1)",
"Réglages du coffre illisibles : ": "Unreadable vault settings: ",
"Ce fichier ne contient aucun son lisible.": "This file contains no readable sound.",
"Brivalen n'a pas accès au micro. Autorisez-le dans Réglages › Brivalen.": "Brivalen has no access to the microphone. Allow it in Settings › Brivalen.",
"Lecture de l'audio impossible : %1": "Cannot read the audio: %1",
"Écriture du mémo impossible : %1": "Cannot write the memo: %1",
"Le fichier ne contient aucune piste audio lisible.": "The file contains no readable audio track.",
"sortie audio refusée": "audio output refused",
"entrée audio refusée": "audio input refused",
"démarrage impossible": "cannot start",
"ajout d'échantillons refusé": "adding samples refused",
"état d'échec": "failed state",
"opération annulée": "operation cancelled",
"Le micro sélectionné n’est plus disponible.": "The selected microphone is no longer available.",
"Le micro n'a pas pu démarrer.": "The microphone could not start.",
"L’enregistrement a été interrompu.": "The recording was interrupted.",
"l'entrée du journal est invalide": "the journal entry is invalid",
"la photo est invalide": "the photo is invalid",
"le nom de fichier est invalide": "the file name is invalid",
"le fichier ne correspond pas à son empreinte": "the file does not match its checksum",
"le contenu est trop volumineux": "the content is too large",
"la configuration du coffre est illisible": "the vault's configuration is unreadable",
"Autorisez la reconnaissance vocale pour Brivalen dans les paramètres du système.": "Allow speech recognition for Brivalen in the system settings.",
"La transcription locale n’est pas disponible pour cette langue sur cet ordinateur. L’enregistrement reste intact.": "On-device transcription is not available for this language on this computer. The recording is left intact.",
"Aucune parole n'a été reconnue dans cet enregistrement.": "No speech was recognised in this recording.",
"Lecture interrompue : %1": "Playback interrupted: %1",
"fichier introuvable": "file not found",
"aucune piste audio lisible": "no readable audio track",
"aucune sortie audio disponible": "no audio output available",
"Espace insuffisant : environ %1 minutes d'enregistrement disponibles.": "Not enough space: about %1 minutes of recording available.",
"Un enregistrement est déjà en cours.": "A recording is already under way.",
"L'espace disque manque : l'enregistrement s'est arrêté pendant qu'il restait de quoi le conserver. Libérez de la place pour enregistrer à nouveau.": "The disk is running out of space: the recording stopped while there was still room to keep it. Free some space to record again.",
"Un enregistrement est en cours.": "A recording is under way.",
"Aucun micro n'est disponible : branchez-en un et réessayez.": "No microphone is available: plug one in and try again.",
"Enregistrer sans déverrouiller": "Record without unlocking",
"Enregistrement en cours": "Recording",
"Repère posé": "Marker placed",
"Enregistrement arrêté : l'espace disque manque. Ce qui a été capté est conservé.": "Recording stopped: the disk is running out of space. What was captured is kept.",
"Nouveau souvenir": "New Memory",
"Qualité Archive · environ 518 Mo par heure": "Archive quality · about 518 MB per hour",
"Arrêter et enregistrer": "Stop and save",
"Poser un repère": "Place a marker",
"Durée enregistrée": "Recorded time",
"Enregistrement arrêté": "Recording stopped",
"Enregistrement impossible": "Cannot record",
"En pause": "Paused",
"Enregistrement": "Recording",
"Reprendre": "Resume",
"Mettre en pause": "Pause",
"%1, %2": "%1, %2",
"rien à vérifier": "nothing to verify",
"tout est intact": "everything is intact",
"Dernier contrôle %1 : %2.": "Last check %1: %2.",
"« %1 »": "“%1”",
"Le serveur n'a pas donné l'empreinte des fichiers invérifiables : rien ne confirme qu'ils sont intacts.": "The server gave no checksum for the unverifiable files: nothing confirms they are intact.",
"Invérifiables, faute d'empreinte donnée par le serveur : %1.": "Unverifiable, for want of a checksum from the server: %1.",
"%1 sur %2": "%1 of %2",
"Résultat du contrôle": "Check result",
"Rien n'a pu être vérifié": "Nothing could be verified",
"Le serveur ne répond pas. Vérifiez l'adresse, ou réessayez quand il sera joignable.": "The server does not answer. Check the address, or try again once it can be reached.",
"Pas de connexion. Réessayez une fois cet ordinateur connecté.": "No connection. Try again once this computer is connected.",
"Aucun tag": "No tags",
"Aucune collection": "No collections",
"La note est ouverte dans l’éditeur. Fermez-la, puis changez son statut.": "The note is open in the editor. Close it, then change its status.",
# i50
"Le texte lu dans vos photos et vos documents, les index et les aperçus tirés du coffre": "The text read from your photos and documents, the indexes and the previews made from the vault",
}

# Texts with a count: the English singular and plural forms.
PLURAL = {
"%n repères": ("%n marker", "%n markers"),
"%n souvenirs renvoyés depuis cet appareil": ("%n memory sent again from this device", "%n memories sent again from this device"),
"%n invérifiables": ("%n unverifiable", "%n unverifiable"),
"rien n'a pu être vérifié (%n invérifiables)": ("nothing could be verified (%n unverifiable)", "nothing could be verified (%n unverifiable)"),
"%n intacts": ("%n intact", "%n intact"),
"Invérifiables, faute d'empreinte donnée par le serveur : %1 et %n autres.": ("Unverifiable, for want of a checksum from the server: %1 and %n other.", "Unverifiable, for want of a checksum from the server: %1 and %n others."),
}

import re, sys, html
path = sys.argv[1]
text = open(path, encoding='utf-8').read()
missing = []

def escape(value):
    return html.escape(value, quote=False).replace("'", "&apos;")

# One <message> block at a time, so that no match runs from one message into the next.
def fill(match):
    block = match.group(0)
    if 'type="unfinished"' not in block:
        return block
    source = html.unescape(re.search(r'<source>(.*?)</source>', block, flags=re.S).group(1))
    if 'numerus="yes"' in block:
        forms = PLURAL.get(source)
        if forms is None:
            missing.append(source)
            return block
        body = ''.join('\n            <numerusform>%s</numerusform>' % escape(f) for f in forms)
        translation = '<translation>%s\n        </translation>' % body
    else:
        english = EN.get(source)
        if english is None:
            missing.append(source)
            return block
        translation = '<translation>%s</translation>' % escape(english)
    return re.sub(r'<translation type="unfinished">.*?</translation>', lambda _: translation,
                  block, flags=re.S)

text = re.sub(r'<message[^>]*>.*?</message>', fill, text, flags=re.S)
open(path, 'w', encoding='utf-8').write(text)
if missing:
    print("untranslated:", missing)
    sys.exit(1)
