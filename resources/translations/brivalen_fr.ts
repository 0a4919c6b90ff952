<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="fr">
<context>
    <name>JournalConflictView</name>
    <message numerus="yes">
        <source>Les %n autre(s) version(s) restent conservées dans le coffre comme versions antérieures.</source>
        <translation>
            <numerusform>L&apos;autre version reste conservée dans le coffre comme version antérieure.</numerusform>
            <numerusform>Les %Ln autres versions restent conservées dans le coffre comme versions antérieures.</numerusform>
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
            <numerusform>%Ln jour de suite</numerusform>
            <numerusform>%Ln jours de suite</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Il y a %n an(s)</source>
        <translation>
            <numerusform>Il y a %Ln an</numerusform>
            <numerusform>Il y a %Ln ans</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Record : %n jours</source>
        <translation>
            <numerusform>Record : %Ln jour</numerusform>
            <numerusform>Record : %Ln jours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n fichier(s) de métadonnées sont illisibles. Les enregistrements correspondants sont toujours sur l&apos;appareil.</source>
        <translation>
            <numerusform>%Ln fichier de métadonnées est illisible. L&apos;enregistrement correspondant est toujours sur l&apos;appareil.</numerusform>
            <numerusform>%Ln fichiers de métadonnées sont illisibles. Les enregistrements correspondants sont toujours sur l&apos;appareil.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n enregistrement(s) interrompu(s) ont été récupérés.</source>
        <translation>
            <numerusform>%Ln enregistrement interrompu a été récupéré.</numerusform>
            <numerusform>%Ln enregistrements interrompus ont été récupérés.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecordingController</name>
    <message numerus="yes">
        <source>Espace insuffisant : environ %n minutes d&apos;enregistrement disponibles.</source>
        <translation>
            <numerusform>Espace insuffisant : environ %Ln minute d&apos;enregistrement disponible.</numerusform>
            <numerusform>Espace insuffisant : environ %Ln minutes d&apos;enregistrement disponibles.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SyncJournalView</name>
    <message numerus="yes">
        <source>%n envoyés</source>
        <translation>
            <numerusform>%Ln envoyé</numerusform>
            <numerusform>%Ln envoyés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n fichiers audio envoyés</source>
        <translation>
            <numerusform>%Ln fichier audio envoyé</numerusform>
            <numerusform>%Ln fichiers audio envoyés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n reçus</source>
        <translation>
            <numerusform>%Ln reçu</numerusform>
            <numerusform>%Ln reçus</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n fusionnés</source>
        <translation>
            <numerusform>%Ln fusionné</numerusform>
            <numerusform>%Ln fusionnés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n mis à la corbeille</source>
        <translation>
            <numerusform>%Ln mis à la corbeille</numerusform>
            <numerusform>%Ln mis à la corbeille</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n en attente</source>
        <translation>
            <numerusform>%Ln en attente</numerusform>
            <numerusform>%Ln en attente</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n intacts</source>
        <translation>
            <numerusform>%Ln intact</numerusform>
            <numerusform>%Ln intacts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n altérés</source>
        <translation>
            <numerusform>%Ln altéré</numerusform>
            <numerusform>%Ln altérés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n manquants</source>
        <translation>
            <numerusform>%Ln manquant</numerusform>
            <numerusform>%Ln manquants</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n invérifiables</source>
        <translation>
            <numerusform>%Ln invérifiable</numerusform>
            <numerusform>%Ln invérifiables</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarDayDetailView</name>
    <message numerus="yes">
        <source>%n événement(s)</source>
        <translation>
            <numerusform>%Ln événement</numerusform>
            <numerusform>%Ln événements</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarMonthCellItem</name>
    <message numerus="yes">
        <source>%n événement(s)</source>
        <translation>
            <numerusform>%Ln événement</numerusform>
            <numerusform>%Ln événements</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarOverviewView</name>
    <message numerus="yes">
        <source>%n objet(s) illisible(s) : fuseau inconnu ou contenu refusé.</source>
        <translation>
            <numerusform>%Ln objet illisible : fuseau inconnu ou contenu refusé.</numerusform>
            <numerusform>%Ln objets illisibles : fuseau inconnu ou contenu refusé.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarSettingsView</name>
    <message numerus="yes">
        <source>%n modification(s) à trancher</source>
        <translation>
            <numerusform>%Ln modification à trancher</numerusform>
            <numerusform>%Ln modifications à trancher</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n modification(s) en attente d&apos;envoi.</source>
        <translation>
            <numerusform>%Ln modification en attente d&apos;envoi.</numerusform>
            <numerusform>%Ln modifications en attente d&apos;envoi.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::CalendarTaskListView</name>
    <message numerus="yes">
        <source>%n modification(s) en attente d&apos;envoi.</source>
        <translation>
            <numerusform>%Ln modification en attente d&apos;envoi.</numerusform>
            <numerusform>%Ln modifications en attente d&apos;envoi.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n objet(s) illisible(s) : fuseau inconnu ou contenu refusé.</source>
        <translation>
            <numerusform>%Ln objet illisible : fuseau inconnu ou contenu refusé.</numerusform>
            <numerusform>%Ln objets illisibles : fuseau inconnu ou contenu refusé.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n note(s) laissée(s) de côté : elles ont deux versions concurrentes. Résolvez-les dans la bibliothèque.</source>
        <translation>
            <numerusform>%Ln note laissée de côté : elle a deux versions concurrentes. Résolvez-la dans la bibliothèque.</numerusform>
            <numerusform>%Ln notes laissées de côté : elles ont deux versions concurrentes. Résolvez-les dans la bibliothèque.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::EraseEverythingView</name>
    <message numerus="yes">
        <source>%n entrée(s) du journal avec leur texte et leurs photos</source>
        <translation>
            <numerusform>%Ln entrée du journal avec son texte et ses photos</numerusform>
            <numerusform>%Ln entrées du journal avec leur texte et leurs photos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n souvenir(s) sur cet appareil, soit %1</source>
        <translation>
            <numerusform>%Ln souvenir sur cet appareil, soit %1</numerusform>
            <numerusform>%Ln souvenirs sur cet appareil, soit %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n souvenir(s) dans la corbeille</source>
        <translation>
            <numerusform>%Ln souvenir dans la corbeille</numerusform>
            <numerusform>%Ln souvenirs dans la corbeille</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n enregistrement(s) interrompu(s) pas encore récupéré(s)</source>
        <translation>
            <numerusform>%Ln enregistrement interrompu pas encore récupéré</numerusform>
            <numerusform>%Ln enregistrements interrompus pas encore récupérés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n version(s) conservée(s) après des conflits</source>
        <translation>
            <numerusform>%Ln version conservée après des conflits</numerusform>
            <numerusform>%Ln versions conservées après des conflits</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n page(s) avec leur texte et leurs photos</source>
        <translation>
            <numerusform>%Ln page avec son texte et ses photos</numerusform>
            <numerusform>%Ln pages avec leur texte et leurs photos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pièce(s) jointe(s) de ces entrées et pages</source>
        <translation>
            <numerusform>%Ln pièce jointe de ces entrées et pages</numerusform>
            <numerusform>%Ln pièces jointes de ces entrées et pages</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::ExportView</name>
    <message numerus="yes">
        <source>%n souvenirs exportés</source>
        <translation>
            <numerusform>%Ln souvenir exporté</numerusform>
            <numerusform>%Ln souvenirs exportés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>La corbeille n&apos;est pas exportée, ni les %n fichier(s) de métadonnées illisibles.</source>
        <translation>
            <numerusform>La corbeille n&apos;est pas exportée, ni le fichier de métadonnées illisible.</numerusform>
            <numerusform>La corbeille n&apos;est pas exportée, ni les %Ln fichiers de métadonnées illisibles.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::ImportView</name>
    <message numerus="yes">
        <source>%n souvenirs importés.</source>
        <translation>
            <numerusform>%Ln souvenir importé.</numerusform>
            <numerusform>%Ln souvenirs importés.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n fichiers à importer.</source>
        <translation>
            <numerusform>%Ln fichier à importer.</numerusform>
            <numerusform>%Ln fichiers à importer.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::JournalConflictView</name>
    <message numerus="yes">
        <source>%n mot(s)</source>
        <translation>
            <numerusform>%Ln mot</numerusform>
            <numerusform>%Ln mots</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::JournalDayAgendaView</name>
    <message numerus="yes">
        <source>%n illisible(s)</source>
        <translation>
            <numerusform>%Ln illisible</numerusform>
            <numerusform>%Ln illisibles</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::JournalEntryLinkDelegate</name>
    <message numerus="yes">
        <source>%n photos</source>
        <translation>
            <numerusform>%Ln photo</numerusform>
            <numerusform>%Ln photos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::LibraryModel</name>
    <message numerus="yes">
        <source>%n enregistrement(s) n&apos;ont pas pu être finalisés. Ils sont conservés et seront retentés au prochain lancement.</source>
        <translation>
            <numerusform>%Ln enregistrement n&apos;a pas pu être finalisé. Il est conservé et sera retenté au prochain lancement.</numerusform>
            <numerusform>%Ln enregistrements n&apos;ont pas pu être finalisés. Ils sont conservés et seront retentés au prochain lancement.</numerusform>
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
            <numerusform>%Ln mis à la corbeille</numerusform>
            <numerusform>%Ln mis à la corbeille</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::RecordSheet</name>
    <message numerus="yes">
        <source>%n repères</source>
        <translation>
            <numerusform>%Ln repère</numerusform>
            <numerusform>%Ln repères</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::SyncController</name>
    <message numerus="yes">
        <source>%n souvenirs renvoyés depuis cet appareil</source>
        <translation>
            <numerusform>%Ln souvenir renvoyé depuis cet appareil</numerusform>
            <numerusform>%Ln souvenirs renvoyés depuis cet appareil</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n invérifiables</source>
        <translation>
            <numerusform>%Ln invérifiable</numerusform>
            <numerusform>%Ln invérifiables</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>rien n&apos;a pu être vérifié (%n invérifiables)</source>
        <translation>
            <numerusform>rien n&apos;a pu être vérifié (%Ln invérifiable)</numerusform>
            <numerusform>rien n&apos;a pu être vérifié (%Ln invérifiables)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n intacts</source>
        <translation>
            <numerusform>%Ln intact</numerusform>
            <numerusform>%Ln intacts</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::SyncSettingsView</name>
    <message numerus="yes">
        <source>%n souvenirs</source>
        <translation>
            <numerusform>%Ln souvenir</numerusform>
            <numerusform>%Ln souvenirs</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entrées du journal</source>
        <translation>
            <numerusform>%Ln entrée du journal</numerusform>
            <numerusform>%Ln entrées du journal</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pages</source>
        <translation>
            <numerusform>%Ln page</numerusform>
            <numerusform>%Ln pages</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Invérifiables, faute d&apos;empreinte donnée par le serveur : %1 et %n autres.</source>
        <translation>
            <numerusform>Invérifiables, faute d&apos;empreinte donnée par le serveur : %1 et %Ln autre.</numerusform>
            <numerusform>Invérifiables, faute d&apos;empreinte donnée par le serveur : %1 et %Ln autres.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brivalen::TrashView</name>
    <message numerus="yes">
        <source>Supprimé définitivement dans %n jour(s)</source>
        <translation>
            <numerusform>Supprimé définitivement dans %Ln jour</numerusform>
            <numerusform>Supprimé définitivement dans %Ln jours</numerusform>
        </translation>
    </message>
</context>
</TS>
