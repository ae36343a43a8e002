// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "opciones/opciones.h"

#include "comun/consola_padre.h"

#include <QCommandLineParser>
#include <QStringList>

#include <cstdio>

namespace {

// What QApplication and its platform plugins (X11's -display, -name, ...) take
// out of argv in Qt 6, with a value and without.
const char OPCIONES_QT_CON_VALOR[] = "platform platformpluginpath platformtheme plugin "
                                     "qwindowgeometry geometry qwindowtitle title qwindowicon "
                                     "icon session style stylesheet qmljsdebugger display name "
                                     "visual";
const char OPCIONES_QT_SIN_VALOR[] = "reverse testability widgetcount nograb dograb qdevel qdebug";

const char AYUDA[] = "Uso: clima [opciones]\n"
                     "Muestra el tiempo actual de una ciudad en una ventana y escribe clima.html,\n"
                     "temperatura.txt y humedad.txt en la carpeta de trabajo.\n"
                     "\n"
                     "Opciones:\n"
                     "  -h, --help     muestra esta ayuda\n"
                     "  -v, --version  muestra el nombre y la versión\n"
                     "\n"
                     "Sin opciones abre la ventana. Acepta también las opciones de Qt, como\n"
                     "-platform, -style, -stylesheet, -reverse, -qwindowgeometry o -display.\n";

// Plain stdio: on Windows, where the program has no console, QCommandLineParser
// would show a message box instead; this reaches a pipe, and the console the
// command was typed in.
int escribir(std::FILE *destino, const QString &texto, int estado)
{
    if (escribir_en_consola_padre(destino, texto))
        return estado;
    const QByteArray bytes = texto.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), destino);
    std::fflush(destino);
    return estado;
}

int rechazar(const QString &motivo)
{
    return escribir(stderr, QStringLiteral("clima: %1\nPruebe «clima --help».\n").arg(motivo), 1);
}

// The parser gives an unknown option's name without its dashes and value; the
// message shows it as it was typed.
QString tal_como_se_escribio(const QStringList &argumentos, const QString &nombre)
{
    for (const QString &argumento : argumentos.sliced(1)) {
        const qsizetype guiones = argumento.startsWith(QLatin1String("--")) ? 2 : 1;
        if (argumento.startsWith(u'-') && argumento.mid(guiones).section(u'=', 0, 0) == nombre)
            return argumento;
    }
    return nombre;
}

} // namespace

std::optional<int> atender_opciones(int argc, const char *const *argv)
{
    if (argc < 2)
        return std::nullopt;
    QStringList argumentos;
    for (int i = 0; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser analizador;
    // Qt's options have one dash and a long name: -platform, -style.
    analizador.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption ayuda(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    analizador.addOption(ayuda);
    analizador.addOption(version);
    const QString valor = QStringLiteral("valor");
    for (const QString &nombre : QString::fromLatin1(OPCIONES_QT_CON_VALOR).split(u' '))
        analizador.addOption(QCommandLineOption(nombre, QString(), valor));
    for (const QString &nombre : QString::fromLatin1(OPCIONES_QT_SIN_VALOR).split(u' '))
        analizador.addOption(QCommandLineOption(nombre));

    if (!analizador.parse(argumentos)) {
        const QStringList desconocidas = analizador.unknownOptionNames();
        if (desconocidas.isEmpty())
            return rechazar(analizador.errorText());
        return rechazar(QStringLiteral("opción desconocida: ")
                        + tal_como_se_escribio(argumentos, desconocidas.first()));
    }
    if (analizador.isSet(ayuda))
        return escribir(stdout, QString::fromUtf8(AYUDA), 0);
    if (analizador.isSet(version))
        return escribir(stdout, QStringLiteral(CLIMA_NOMBRE " " CLIMA_VERSION "\n"), 0);
    if (!analizador.positionalArguments().isEmpty())
        return rechazar(QStringLiteral("argumento no esperado: ")
                        + analizador.positionalArguments().first());
    return std::nullopt;
}

int rechazar_argumento(const char *argumento)
{
    return rechazar(QStringLiteral("argumento no esperado: ") + QString::fromLocal8Bit(argumento));
}
