<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="fr">
<context>
    <name>JournalConflictView</name>
    <message numerus="yes">
        <source>Les %n autre(s) version(s) restent conservées dans le coffre comme versions antérieures.</source>
        <translation>
            <numerusform>L&apos;autre version reste conservée dans le coffre comme version antérieure.</numerusform>
            <numerusform>Les %n autres versions restent conservées dans le coffre comme versions antérieures.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LibraryView</name>
    <message numerus="yes">
        <source>Souvenir(s)</source>
        <translation>
            <numerusform>Souvenir</numerusform>
            <numerusform>Souvenirs</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Jour(s) d’écriture</source>
        <translation>
            <numerusform>Jour d’écriture</numerusform>
            <numerusform>Jours d’écriture</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Mot(s) écrit(s)</source>
        <translation>
            <numerusform>Mot écrit</numerusform>
            <numerusform>Mots écrits</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Souvenir(s) localisé(s)</source>
        <translation>
            <numerusform>Souvenir localisé</numerusform>
            <numerusform>Souvenirs localisés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Jour(s) de suite</source>
        <translation>
            <numerusform>Jour de suite</numerusform>
            <numerusform>Jours de suite</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n jour(s) de suite</source>
        <translation>
            <numerusform>%n jour de suite</numerusform>
            <numerusform>%n jours de suite</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Il y a %n an(s)</source>
        <translation>
            <numerusform>Il y a %n an</numerusform>
            <numerusform>Il y a %n ans</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Record : %n jours</source>
        <translation>
            <numerusform>Record : %n jour</numerusform>
            <numerusform>Record : %n jours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n fichier(s) de métadonnées sont illisibles. Les enregistrements correspondants sont toujours sur l&apos;appareil.</source>
        <translation>
            <numerusform>%n fichier de métadonnées est illisible. L&apos;enregistrement correspondant est toujours sur l&apos;appareil.</numerusform>
            <numerusform>%n fichiers de métadonnées sont illisibles. Les enregistrements correspondants sont toujours sur l&apos;appareil.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n enregistrement(s) interrompu(s) ont été récupérés.</source>
        <translation>
            <numerusform>%n enregistrement interrompu a été récupéré.</numerusform>
            <numerusform>%n enregistrements interrompus ont été récupérés.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecordingController</name>
    <message numerus="yes">
        <source>Espace insuffisant : environ %n minutes d&apos;enregistrement disponibles.</source>
        <translation>
            <numerusform>Espace insuffisant : environ %n minute d&apos;enregistrement disponible.</numerusform>
            <numerusform>Espace insuffisant : environ %n minutes d&apos;enregistrement disponibles.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SyncJournalView</name>
    <message numerus="yes">
        <source>%n envoyés</source>
        <translation>
            <numerusform>%n envoyé</numerusform>
            <numerusform>%n envoyés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n fichiers audio envoyés</source>
        <translation>
            <numerusform>%n fichier audio envoyé</numerusform>
            <numerusform>%n fichiers audio envoyés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n reçus</source>
        <translation>
            <numerusform>%n reçu</numerusform>
            <numerusform>%n reçus</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n fusionnés</source>
        <translation>
            <numerusform>%n fusionné</numerusform>
            <numerusform>%n fusionnés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n mis à la corbeille</source>
        <translation>
            <numerusform>%n mis à la corbeille</numerusform>
            <numerusform>%n mis à la corbeille</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n en attente</source>
        <translation>
            <numerusform>%n en attente</numerusform>
            <numerusform>%n en attente</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n intacts</source>
        <translation>
            <numerusform>%n intact</numerusform>
            <numerusform>%n intacts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n altérés</source>
        <translation>
            <numerusform>%n altéré</numerusform>
            <numerusform>%n altérés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n manquants</source>
        <translation>
            <numerusform>%n manquant</numerusform>
            <numerusform>%n manquants</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n invérifiables</source>
        <translation>
            <numerusform>%n invérifiable</numerusform>
            <numerusform>%n invérifiables</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarDayDetailView</name>
    <message numerus="yes">
        <source>%n événement(s)</source>
        <translation>
            <numerusform>%n événement</numerusform>
            <numerusform>%n événements</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarMonthCellItem</name>
    <message numerus="yes">
        <source>%n événement(s)</source>
        <translation>
            <numerusform>%n événement</numerusform>
            <numerusform>%n événements</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarOverviewView</name>
    <message numerus="yes">
        <source>%n objet(s) illisible(s) : fuseau inconnu ou contenu refusé.</source>
        <translation>
            <numerusform>%n objet illisible : fuseau inconnu ou contenu refusé.</numerusform>
            <numerusform>%n objets illisibles : fuseau inconnu ou contenu refusé.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarSettingsView</name>
    <message numerus="yes">
        <source>%n modification(s) à trancher</source>
        <translation>
            <numerusform>%n modification à trancher</numerusform>
            <numerusform>%n modifications à trancher</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n modification(s) en attente d&apos;envoi.</source>
        <translation>
            <numerusform>%n modification en attente d&apos;envoi.</numerusform>
            <numerusform>%n modifications en attente d&apos;envoi.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarTaskListView</name>
    <message numerus="yes">
        <source>%n modification(s) en attente d&apos;envoi.</source>
        <translation>
            <numerusform>%n modification en attente d&apos;envoi.</numerusform>
            <numerusform>%n modifications en attente d&apos;envoi.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n objet(s) illisible(s) : fuseau inconnu ou contenu refusé.</source>
        <translation>
            <numerusform>%n objet illisible : fuseau inconnu ou contenu refusé.</numerusform>
            <numerusform>%n objets illisibles : fuseau inconnu ou contenu refusé.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n note(s) laissée(s) de côté : elles ont deux versions concurrentes. Résolvez-les dans la bibliothèque.</source>
        <translation>
            <numerusform>%n note laissée de côté : elle a deux versions concurrentes. Résolvez-la dans la bibliothèque.</numerusform>
            <numerusform>%n notes laissées de côté : elles ont deux versions concurrentes. Résolvez-les dans la bibliothèque.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::EraseEverythingView</name>
    <message numerus="yes">
        <source>%n entrée(s) du journal avec leur texte et leurs photos</source>
        <translation>
            <numerusform>%n entrée du journal avec son texte et ses photos</numerusform>
            <numerusform>%n entrées du journal avec leur texte et leurs photos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n souvenir(s) sur cet appareil, soit %1</source>
        <translation>
            <numerusform>%n souvenir sur cet appareil, soit %1</numerusform>
            <numerusform>%n souvenirs sur cet appareil, soit %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n souvenir(s) dans la corbeille</source>
        <translation>
            <numerusform>%n souvenir dans la corbeille</numerusform>
            <numerusform>%n souvenirs dans la corbeille</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n enregistrement(s) interrompu(s) pas encore récupéré(s)</source>
        <translation>
            <numerusform>%n enregistrement interrompu pas encore récupéré</numerusform>
            <numerusform>%n enregistrements interrompus pas encore récupérés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n version(s) conservée(s) après des conflits</source>
        <translation>
            <numerusform>%n version conservée après des conflits</numerusform>
            <numerusform>%n versions conservées après des conflits</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n page(s) avec leur texte et leurs photos</source>
        <translation>
            <numerusform>%n page avec son texte et ses photos</numerusform>
            <numerusform>%n pages avec leur texte et leurs photos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pièce(s) jointe(s) de ces entrées et pages</source>
        <translation>
            <numerusform>%n pièce jointe de ces entrées et pages</numerusform>
            <numerusform>%n pièces jointes de ces entrées et pages</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::ExportView</name>
    <message numerus="yes">
        <source>%n souvenirs exportés</source>
        <translation>
            <numerusform>%n souvenir exporté</numerusform>
            <numerusform>%n souvenirs exportés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>La corbeille n&apos;est pas exportée, ni les %n fichier(s) de métadonnées illisibles.</source>
        <translation>
            <numerusform>La corbeille n&apos;est pas exportée, ni le fichier de métadonnées illisible.</numerusform>
            <numerusform>La corbeille n&apos;est pas exportée, ni les %n fichiers de métadonnées illisibles.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::ImportView</name>
    <message numerus="yes">
        <source>%n souvenirs importés.</source>
        <translation>
            <numerusform>%n souvenir importé.</numerusform>
            <numerusform>%n souvenirs importés.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n fichiers à importer.</source>
        <translation>
            <numerusform>%n fichier à importer.</numerusform>
            <numerusform>%n fichiers à importer.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::JournalConflictView</name>
    <message numerus="yes">
        <source>%n mot(s)</source>
        <translation>
            <numerusform>%n mot</numerusform>
            <numerusform>%n mots</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::JournalDayAgendaView</name>
    <message numerus="yes">
        <source>%n illisible(s)</source>
        <translation>
            <numerusform>%n illisible</numerusform>
            <numerusform>%n illisibles</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::JournalEntryLinkDelegate</name>
    <message numerus="yes">
        <source>%n photos</source>
        <translation>
            <numerusform>%n photo</numerusform>
            <numerusform>%n photos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryModel</name>
    <message numerus="yes">
        <source>%n enregistrement(s) n&apos;ont pas pu être finalisés. Ils sont conservés et seront retentés au prochain lancement.</source>
        <translation>
            <numerusform>%n enregistrement n&apos;a pas pu être finalisé. Il est conservé et sera retenté au prochain lancement.</numerusform>
            <numerusform>%n enregistrements n&apos;ont pas pu être finalisés. Ils sont conservés et seront retentés au prochain lancement.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Une importation a été interrompue : %n fichier(s) n&apos;ont pas été importés. Importez-les de nouveau depuis leur emplacement.</source>
        <translation>
            <numerusform>Une importation a été interrompue : %n fichier n&apos;a pas été importé. Importez-le de nouveau depuis son emplacement.</numerusform>
            <numerusform>Une importation a été interrompue : %n fichiers n&apos;ont pas été importés. Importez-les de nouveau depuis leur emplacement.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryPageActions</name>
    <message numerus="yes">
        <source>%n mis à la corbeille</source>
        <translation>
            <numerusform>%n mis à la corbeille</numerusform>
            <numerusform>%n mis à la corbeille</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::RecordSheet</name>
    <message numerus="yes">
        <source>%n repères</source>
        <translation>
            <numerusform>%n repère</numerusform>
            <numerusform>%n repères</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::SyncController</name>
    <message numerus="yes">
        <source>%n souvenirs renvoyés depuis cet appareil</source>
        <translation>
            <numerusform>%n souvenir renvoyé depuis cet appareil</numerusform>
            <numerusform>%n souvenirs renvoyés depuis cet appareil</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n invérifiables</source>
        <translation>
            <numerusform>%n invérifiable</numerusform>
            <numerusform>%n invérifiables</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>rien n&apos;a pu être vérifié (%n invérifiables)</source>
        <translation>
            <numerusform>rien n&apos;a pu être vérifié (%n invérifiable)</numerusform>
            <numerusform>rien n&apos;a pu être vérifié (%n invérifiables)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n intacts</source>
        <translation>
            <numerusform>%n intact</numerusform>
            <numerusform>%n intacts</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::SyncSettingsView</name>
    <message numerus="yes">
        <source>%n souvenirs</source>
        <translation>
            <numerusform>%n souvenir</numerusform>
            <numerusform>%n souvenirs</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entrées du journal</source>
        <translation>
            <numerusform>%n entrée du journal</numerusform>
            <numerusform>%n entrées du journal</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pages</source>
        <translation>
            <numerusform>%n page</numerusform>
            <numerusform>%n pages</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Invérifiables, faute d&apos;empreinte donnée par le serveur : %1 et %n autres.</source>
        <translation>
            <numerusform>Invérifiables, faute d&apos;empreinte donnée par le serveur : %1 et %n autre.</numerusform>
            <numerusform>Invérifiables, faute d&apos;empreinte donnée par le serveur : %1 et %n autres.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::TrashView</name>
    <message numerus="yes">
        <source>Supprimé définitivement dans %n jour(s)</source>
        <translation>
            <numerusform>Supprimé définitivement dans %n jour</numerusform>
            <numerusform>Supprimé définitivement dans %n jours</numerusform>
        </translation>
    </message>
</context>
</TS>
