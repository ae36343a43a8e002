// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "apoyo_ventana.h"
#include "fin_de_linea.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

// Supplies the window tests with expected values and with ways to observe the program from
// outside. Expected texts, cards and settings bytes are built here and compared with what the
// window's widgets hold and what it wrote in the current folder. Standard output is captured by
// swapping the process's descriptor, and message boxes are answered from a timer while they block
// their opener. A missing named widget or a failed setup step ends the process through qFatal,
// while reloj_de and leer return null for the caller to check.
QString detalles_sol(const QString &location)
{
    return detalles_j1(location);
}

QStringList tarjeta_sol(const QString &location)
{
    return {QStringLiteral("☀️"), QStringLiteral("23°C"), QStringLiteral("Sunny"),
            detalles_sol(location)};
}

QByteArray config_esperada(const QString &ciudad, const QRect &geometria)
{
    return con_fin_de_linea(QStringLiteral("{\n"
                                           "    \"ciudad\": \"%1\",\n"
                                           "    \"geometry\": [\n"
                                           "        %2,\n"
                                           "        %3,\n"
                                           "        %4,\n"
                                           "        %5\n"
                                           "    ]\n"
                                           "}")
                                .arg(ciudad)
                                .arg(geometria.x())
                                .arg(geometria.y())
                                .arg(geometria.width())
                                .arg(geometria.height())
                                .toUtf8());
}

namespace {

template<typename T>
T *hijo(const QWidget &ventana, const char *nombre)
{
    // Searches all descendants by name and class together, so a widget of that name but another
    // class counts as missing.
    T *widget = ventana.findChild<T *>(QString::fromLatin1(nombre));
    if (!widget)
        qFatal("the window has no %s", nombre);
    return widget;
}

} // namespace

QLabel *etiqueta(const QWidget &ventana, const char *nombre)
{
    return hijo<QLabel>(ventana, nombre);
}

QLineEdit *campo_ciudad(const QWidget &ventana)
{
    return hijo<QLineEdit>(ventana, "entrada_ciudad");
}

QPushButton *boton_actualizar(const QWidget &ventana)
{
    return hijo<QPushButton>(ventana, "btn_buscar");
}

QTimer *reloj_de(const QWidget &ventana)
{
    // The empty name matches any timer; staying with direct children keeps out timers that belong
    // to the widgets inside the window.
    return ventana.findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
}

QString estado(const QWidget &ventana)
{
    return etiqueta(ventana, "lbl_estado")->text();
}

QStringList tarjeta(const QWidget &ventana)
{
    return {etiqueta(ventana, "lbl_icono")->text(), etiqueta(ventana, "lbl_temp_grande")->text(),
            etiqueta(ventana, "lbl_condicion")->text(), etiqueta(ventana, "lbl_detalles")->text()};
}

QByteArray leer(const QString &nombre)
{
    QFile archivo(nombre);
    // A null array compares equal to an empty one, so a test that must tell a missing file from an
    // empty one needs QFile::exists.
    if (!archivo.open(QIODevice::ReadOnly))
        return {};
    return archivo.readAll();
}

void escribir(const QString &nombre, const QByteArray &bytes)
{
    QFile archivo(nombre);
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(nombre));
}

namespace {

// Qt's own warnings (the offscreen platform has a few) are not the program's
// console lines; Qt Test would log them on standard output.
void mensaje_a_stderr(QtMsgType, const QMessageLogContext &, const QString &mensaje)
{
    std::fprintf(stderr, "%s\n", qPrintable(mensaje));
}

} // namespace

QString salida_de(const std::function<void()> &accion)
{
    QTemporaryFile archivo;
    if (!archivo.open())
        qFatal("no temporary file for standard output");
    // Text still buffered from before the action would otherwise end up in the captured file.
    std::fflush(stdout);
    const int salida_original = ::dup(STDOUT_FILENO);
    ::dup2(archivo.handle(), STDOUT_FILENO);
    const QtMessageHandler manejador_anterior = qInstallMessageHandler(mensaje_a_stderr);
    accion();
    qInstallMessageHandler(manejador_anterior);
    // The action's buffered text must reach the file before the descriptor points back at the
    // original output.
    std::fflush(stdout);
    ::dup2(salida_original, STDOUT_FILENO);
    ::close(salida_original);
    // Writing through the duplicated descriptor moved the shared file offset to the end, so
    // reading has to start over.
    archivo.seek(0);
    return QString::fromUtf8(archivo.readAll());
}

CarpetaActual::CarpetaActual() : anterior(QDir::currentPath())
{
    if (!carpeta.isValid() || !QDir::setCurrent(carpeta.path()))
        qFatal("no temporary folder to work in");
}

CarpetaActual::~CarpetaActual()
{
    // Runs before the members are destroyed, so the process has left the folder when QTemporaryDir
    // removes it.
    QDir::setCurrent(anterior);
}

VigiaAvisos::VigiaAvisos(QObject *parent) : QObject(parent)
{
    // A modal box blocks the code that opened it but runs an event loop of its own, where this
    // timer still fires.
    auto *reloj = new QTimer(this);
    connect(reloj, &QTimer::timeout, this, &VigiaAvisos::mirar);
    reloj->start(20);
}

void VigiaAvisos::mirar()
{
    auto *caja = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!caja)
        return;
    const QWidget *padre = caja->parentWidget();
    // Recorded before the click, which closes the box and may let its owner destroy it.
    vistos.append({caja->windowTitle(), caja->text(), caja->icon(), caja->standardButtons(),
                   padre && padre->isVisible()});
    if (QAbstractButton *ok = caja->button(QMessageBox::Ok))
        ok->click();
    else
        caja->reject();
}
