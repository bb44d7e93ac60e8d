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
    // Names the installed desktop entry (it.orvek.desktop.desktop): Wayland's app id, so that the
    // desktop shows the window under the entry's name and icon.
    QGuiApplication::setDesktopFileName(QString(IDENTIFICATIVO));
    // Pixmaps need a GUI application; command-line runs and tests have none.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(logoProdotto())));
}

} // namespace orvek::shell
