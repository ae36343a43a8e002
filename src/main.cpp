#include "window/app_clima.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    AppClima ventana;
    ventana.show();
    return app.exec();
}
