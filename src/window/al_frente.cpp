#include "al_frente.h"

#include <QWidget>

void traer_al_frente(QWidget *ventana)
{
    ventana->setWindowState(ventana->windowState() & ~Qt::WindowMinimized);
    ventana->show();
    ventana->raise();
    ventana->activateWindow();
}
