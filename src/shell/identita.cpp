#include "shell/identita.h"

#include "shared/brand/brand.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

namespace orvek::shell {

void applicaIdentita()
{
    QCoreApplication::setOrganizationName(QString(ORGANIZZAZIONE));
    QCoreApplication::setApplicationName(QString(IDENTIFICATIVO));
    QCoreApplication::setApplicationVersion(QString(VERSIONE));
    QGuiApplication::setApplicationDisplayName(QString(NOME_PRODOTTO));
    // Pixmaps need a GUI application; command-line runs and tests have none.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(logoProdotto())));
}

} // namespace orvek::shell
