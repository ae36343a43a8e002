// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "comun/restos_temporales.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Held by another program still, by their paths.
QStringList &pendientes()
{
    static QStringList lista;
    return lista;
}

} // namespace

QStringList temporales_de(const QString &ruta)
{
    const QFileInfo info(ruta);
    // The letters QTemporaryFile puts in place of its template's XXXXXX.
    const QRegularExpression nombre(u'^' + QRegularExpression::escape(info.fileName())
                                    + QStringLiteral("\\.[A-Za-z]{6}$"));
    QStringList temporales;
    const QStringList candidatos = info.dir().entryList(
        {info.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &candidato : candidatos) {
        if (nombre.match(candidato).hasMatch())
            temporales.append(info.dir().filePath(candidato));
    }
    return temporales;
}

void recoger_restos(const QString &ruta, const QStringList &antes, qint64 tamano)
{
    const QStringList ahora = temporales_de(ruta);
    for (const QString &temporal : ahora) {
        if (!antes.contains(temporal) && QFileInfo(temporal).size() == tamano
            && !pendientes().contains(temporal))
            pendientes().append(temporal);
    }
    quitar_restos();
}

void quitar_restos()
{
    QStringList &lista = pendientes();
    // Gone already (removed by hand, or released and removed): forgotten too.
    lista.removeIf([](const QString &temporal) {
        return QFile::remove(temporal) || !QFileInfo::exists(temporal);
    });
}
