#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
"""Runs the start-up and memory benchmark and prints its table.

    medir.py --bin DIR --certs DIR [--rondas N] [--reposo S] [--informe FILE]

DIR holds clima (built against https://localhost:PUERTO), suelo, suelo_https,
suelo_completo, medidor and servicio_bench. The system's certificate folder must trust the
test CA (bench/run.sh runs this under `unshare -m` with it bind-mounted).

The programs run interleaved (floor, HTTPS floor, clima, floor, ...) after a
warm-up round, each in a fresh working directory under one Xvfb, against the
local HTTPS test service, then again with the service 50 ms away; last come
the instruction counts under callgrind. The part "muda" (not run unless
asked) starts clima alone against a service that never answers.

The part "cpu" compares whole runs (start, one update on Enter, close): the
CPU time of clima and of suelo_completo, which does the same work with plain
writes, interleaved; "cpu_instrucciones" counts the same runs' instructions
under callgrind, split where the event loop starts, after the first frame,
at the Enter and at the close. Every program sees the same few fonts
(fonts-dejavu-core's and Noto Color Emoji), through a fontconfig
configuration naming a folder of their own.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

PROGRAMAS = ("suelo", "suelo_https", "clima")
PANTALLA = (1920, 1080)
PANTALLA_OFFSCREEN = (800, 600)  # the offscreen platform's one screen
RETARDO_MS = 25                  # each way: 50 ms from the service and back
PROGRAMAS_CORRIDA = ("suelo_completo", "clima")
ASENTARSE_MS = 1000              # for the first paint, and for the update, to end
ASENTARSE_CALLGRIND_MS = 8000    # the same, at callgrind's pace
# A whole run's parts, in order, and the function callgrind dumps its counts
# at (before it, or after it) where each part begins: the first frame ends
# with the window's first paint and flush.
PARTES = (("arranque", "exec → event loop", None),
          ("pintura", "event loop → first frame", "--dump-before=QCoreApplication::exec()"),
          ("tras_cuadro", "first frame → Enter",
           "--dump-after=QWidgetRepaintManager::paintAndFlush*"),
          ("actualizacion", "Enter → close", "--dump-before=QLineEdit::keyPressEvent*"),
          ("cierre", "close → exit", "--dump-before=QWidgetPrivate::handleClose*"))
# The fonts the programs see: Debian's fonts-dejavu-core and the colour emoji.
FUENTES = tuple("/usr/share/fonts/truetype/dejavu/DejaVu%s.ttf" % cara for cara in (
    "Sans", "Sans-Bold", "SansMono", "SansMono-Bold", "Serif", "Serif-Bold")) + (
    "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",)


def configuracion(pantalla):
    """config_gui.json as a user's everyday start finds it: the window where
    the floors, which read no file, put it."""
    ancho, alto = pantalla
    return ('{\n    "ciudad": "Cordoba",\n    "geometry": [\n        %d,\n        0,\n'
            '        500,\n        %d\n    ]\n}' % (ancho - 500, alto))


class Servicio:
    """servicio_bench, or retardo.py in front of it, with the requests it logs."""

    def __init__(self, binarios, certs, puerto, retardo_ms=0, muda=False):
        self.procesos = []
        self.peticiones = []  # (CLOCK_REALTIME ns, its connection, connections so far, target)
        destino = puerto + 1 if retardo_ms else puerto
        servicio = self._lanzar([os.path.join(binarios, "servicio_bench"), str(destino), certs]
                                + (["muda"] if muda else []))
        threading.Thread(target=self._leer, args=(servicio,), daemon=True).start()
        if retardo_ms:
            self._lanzar([sys.executable, os.path.join(os.path.dirname(__file__), "retardo.py"),
                          str(puerto), str(destino), str(retardo_ms)])

    def _lanzar(self, orden):
        proceso = subprocess.Popen(orden, stdout=subprocess.PIPE, text=True)
        self.procesos.append(proceso)
        linea = proceso.stdout.readline()
        if not linea.startswith("escuchando"):
            self.parar()
            sys.exit(f"medir: {orden[0]} did not start: {linea!r}")
        return proceso

    def _leer(self, proceso):
        for linea in proceso.stdout:
            partes = linea.split()
            if partes[0] == "peticion":
                self.peticiones.append((int(partes[1]), int(partes[2]), int(partes[3]), partes[4]))

    def desde(self, ns):
        return [p for p in self.peticiones if p[0] >= ns]

    def conexiones_antes(self, ns):
        return max((p[2] for p in self.peticiones if p[0] < ns), default=0)

    def parar(self):
        for proceso in reversed(self.procesos):
            proceso.terminate()
            proceso.wait()


# The tmpfs mounts made so far.
MONTAJES = []
# The fontconfig configuration every program runs with (fuentes_fijas()).
CONF_FUENTES = None


def fuentes_fijas(trabajo):
    """A fontconfig configuration whose one font folder holds FUENTES, with
    the system's rules and a cache of its own made here, once; returns it and
    the number of faces fontconfig lists with it."""
    carpeta = os.path.join(trabajo, "fuentes")
    os.mkdir(carpeta)
    for ruta in FUENTES:
        if not os.path.exists(ruta):
            sys.exit(f"medir: {ruta} is missing (fonts-dejavu-core, fonts-noto-color-emoji)")
        os.symlink(ruta, os.path.join(carpeta, os.path.basename(ruta)))
    conf = os.path.join(trabajo, "fonts.conf")
    with open(conf, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n'
                f"<fontconfig>\n  <dir>{carpeta}</dir>\n"
                f"  <cachedir>{os.path.join(trabajo, 'cache-fuentes')}</cachedir>\n"
                '  <include ignore_missing="yes">/etc/fonts/conf.d</include>\n</fontconfig>\n')
    env = {"PATH": os.environ["PATH"], "HOME": trabajo, "FONTCONFIG_FILE": conf}
    subprocess.run(["fc-cache", "-f"], env=env, check=True, capture_output=True)
    caras = subprocess.run(["fc-list", "--format", "%{file}:%{index}\n"], env=env, check=True,
                           capture_output=True, text=True).stdout.split()
    return conf, len(caras)


def montajes_fuera():
    while MONTAJES:
        subprocess.run(["umount", MONTAJES.pop()], check=True)


def entorno(trabajo, display=None, plataforma=None):
    casa = tempfile.mkdtemp(prefix="casa-", dir=trabajo)
    runtime = os.path.join(casa, "runtime")
    os.mkdir(runtime, 0o700)
    # On a tmpfs, as a desktop session's runtime folder is (clima's
    # one-window lock lives there); unmounted by montajes_fuera().
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=4m,mode=0700", "tmpfs", runtime], check=True)
    MONTAJES.append(runtime)
    env = {"PATH": os.environ["PATH"], "HOME": casa, "XDG_RUNTIME_DIR": runtime, "LANG": "C.UTF-8",
           "FONTCONFIG_FILE": CONF_FUENTES}
    if display:
        env["DISPLAY"] = display
    if plataforma:
        env["QT_QPA_PLATFORM"] = plataforma
    return env


def carpeta_de_corrida(pantalla, base=None):
    carpeta = tempfile.mkdtemp(prefix="corrida-", dir=base or os.environ["TMPDIR"])
    with open(os.path.join(carpeta, "config_gui.json"), "w", encoding="utf-8") as f:
        f.write(configuracion(pantalla))
    return carpeta


class CorridaFallida(Exception):
    pass


def una_corrida(binarios, programa, servicio, env, reposo=0, enter=False, base=None,
                cpu_ms=0, delante=()):
    """One run under medidor; returns its figures, times in ms. cpu_ms lets
    the first paint and the update settle for that long each; `delante` runs
    the program under another (callgrind)."""
    carpeta = carpeta_de_corrida(PANTALLA, base)
    orden = [os.path.join(binarios, "medidor"), "--reposo", str(reposo)]
    if enter:
        orden.append("--enter")
    if cpu_ms:
        orden += ["--cpu", str(cpu_ms)]
    orden += ["--", *delante, os.path.join(binarios, programa)]
    # medidor ends itself, and the program, after 300 s whatever happens.
    salida = subprocess.run(orden, cwd=carpeta, env=env, capture_output=True, text=True, timeout=400)
    if salida.returncode != 0:
        shutil.rmtree(carpeta)
        raise CorridaFallida(f"{programa}: {salida.stderr.strip()}")
    valores, hilos = {}, []
    for linea in salida.stdout.splitlines():
        clave, _, valor = linea.partition(" ")
        if clave == "hilo_despierto":
            hilos.append(valor)
        else:
            valores[clave] = valor
    time.sleep(0.2)  # lets the service's last log line arrive
    exec_ns = int(valores["exec_real_ns"])
    r = {
        "mapeada": float(valores["mapeada_ms"]),
        "cuadro": float(valores["cuadro_ms"]),
        "rss": int(valores["rss_pico_kb"]) / 1024,
        "rss_final": int(valores["rss_cierre_kb"]) / 1024,
        "cierre": float(valores["cierre_ms"]),
        "salida": valores["estado_salida"],
        "hilos": hilos,
        # CPU time of the whole run, and its parts
        "cpu_total": float(valores["cpu_total_ms"]),
        "cpu_sistema": float(valores["cpu_sistema_ms"]),
        "fallos": int(valores["fallos_de_pagina"]),
        "cpu_arranque": float(valores["cpu_mapeada_ms"]),
        "cpu_cuadro": float(valores["cpu_cuadro_ms"]) - float(valores["cpu_mapeada_ms"]),
        "cpu_primer_cuadro": float(valores["cpu_cuadro_ms"]),
        "cpu_cierre": float(valores["cpu_total_ms"]) - float(valores["cpu_cierre_ms"]),
        "fallos_arranque": int(valores["fallos_mapeada"]),
        "fallos_cuadro": int(valores["fallos_cuadro"]) - int(valores["fallos_mapeada"]),
        "fallos_cierre": int(valores["fallos_de_pagina"]) - int(valores["fallos_cierre"]),
    }
    if enter:
        r["cpu_tras_cuadro"] = float(valores["cpu_enter_ms"]) - float(valores["cpu_cuadro_ms"])
        r["cpu_actualizacion"] = float(valores["cpu_cierre_ms"]) - float(valores["cpu_enter_ms"])
        r["fallos_tras_cuadro"] = int(valores["fallos_enter"]) - int(valores["fallos_cuadro"])
        r["fallos_actualizacion"] = int(valores["fallos_cierre"]) - int(valores["fallos_enter"])
    if reposo:
        r["cpu_reposo"] = float(valores["reposo_cpu_ms"])
        r["despertares"] = int(valores["reposo_despertares"])
    peticiones = servicio.desde(exec_ns)
    if programa != "suelo":
        if not peticiones:
            raise CorridaFallida(f"{programa} never reached the service")
        r["primera"] = (peticiones[0][0] - exec_ns) / 1e6
        # Opened by this run, whether a request went on them or not.
        r["conexiones"] = peticiones[-1][2] - servicio.conexiones_antes(exec_ns)
    if enter:
        if valores.get("temperatura_real_ns", "ninguna") == "ninguna":
            raise CorridaFallida("Enter gave no temperatura.txt")
        enter_ns = int(valores["enter_real_ns"])
        actualizacion = [p for p in peticiones if p[0] >= enter_ns]
        if not actualizacion:
            raise CorridaFallida("Enter sent no request")
        r["actualizacion"] = (int(valores["temperatura_real_ns"]) - actualizacion[0][0]) / 1e6
    shutil.rmtree(carpeta)
    return r


def rondas(n, programas, correr):
    """n interleaved rounds of `programas` after a warm-up round."""
    por_programa = {p: [] for p in programas}
    for ronda in range(n + 1):  # round 0 warms the caches up and is dropped
        for programa in programas:
            try:
                r = correr(programa)
            except CorridaFallida as fallo:
                # One bad run on a shared machine is noise; two in a row are not.
                print(f"  medir: {fallo}; once more", file=sys.stderr, flush=True)
                r = correr(programa)
            if ronda:
                por_programa[programa].append(r)
        print(f"  ronda {ronda}/{n}", file=sys.stderr, flush=True)
    return por_programa


def instrucciones(binarios, programa, env, carpeta_salida, k):
    """Instructions from exec to the event loop, under callgrind, k times."""
    cuentas = []
    for i in range(k):
        carpeta = carpeta_de_corrida(PANTALLA_OFFSCREEN)
        archivo = os.path.join(carpeta_salida, f"callgrind.{programa}.{i}")
        volcado = f"{archivo}.1"
        for viejo in (archivo, volcado):
            if os.path.exists(viejo):
                os.remove(viejo)
        proceso = subprocess.Popen(
            ["valgrind", "--tool=callgrind", "--dump-before=QCoreApplication::exec()",
             f"--callgrind-out-file={archivo}", os.path.join(binarios, programa)],
            cwd=carpeta, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        limite = time.monotonic() + 600
        total = None
        while total is None and time.monotonic() < limite and proceso.poll() is None:
            time.sleep(0.5)
            if os.path.exists(volcado):
                with open(volcado, encoding="utf-8", errors="replace") as f:
                    m = re.search(r"^totals: (\d+)", f.read(), re.M)
                total = int(m.group(1)) if m else None
        proceso.kill()
        proceso.wait()
        if total is None:
            sys.exit(f"medir: callgrind gave no count for {programa}")
        for resto in (archivo, f"{archivo}.2"):
            if os.path.exists(resto):
                os.remove(resto)
        cuentas.append(total)
        shutil.rmtree(carpeta)
    return cuentas


def instrucciones_corrida(binarios, programa, servicio, env, carpeta_salida):
    """Instructions of one whole run under callgrind, by part (PARTES)."""
    archivo = os.path.join(carpeta_salida, f"callgrind.corrida.{programa}")
    for viejo in os.listdir(carpeta_salida):
        if viejo.startswith(os.path.basename(archivo)):
            os.remove(os.path.join(carpeta_salida, viejo))
    delante = ["valgrind", "--tool=callgrind", f"--callgrind-out-file={archivo}"]
    delante += [corte for _, _, corte in PARTES if corte]
    r = una_corrida(binarios, programa, servicio, env, enter=True, cpu_ms=ASENTARSE_CALLGRIND_MS,
                    delante=delante)
    volcados = sorted((f for f in os.listdir(carpeta_salida)
                       if f.startswith(os.path.basename(archivo))),
                      key=lambda f: int(f.rpartition(".")[2]) if f[-1].isdigit() else 1 << 30)
    # Every later paint dumps too: a part only ever gives way to a later one.
    partes, actual = {}, 0
    for volcado in volcados:
        with open(os.path.join(carpeta_salida, volcado), encoding="utf-8", errors="replace") as f:
            texto = f.read()
        total = re.search(r"^totals: (\d+)", texto, re.M)
        parte = PARTES[actual][0]
        partes[parte] = partes.get(parte, 0) + (int(total.group(1)) if total else 0)
        disparo = re.search(r"^desc: Trigger: (.*)$", texto, re.M)
        actual = max([actual] + [i for i, (_, _, corte) in enumerate(PARTES) if corte and disparo
                                 and corte.partition("=")[2].rstrip("*") in disparo.group(1)])
    r["partes"] = {k: v / 1e6 for k, v in partes.items()}
    r["partes"]["total"] = sum(partes.values()) / 1e6
    return r


def fmt(valores, decimales=1):
    if not valores:
        return "–"
    return (f"{statistics.median(valores):.{decimales}f} "
            f"({min(valores):.{decimales}f}–{max(valores):.{decimales}f})")


def cociente(a, b):
    cocientes = [x / y for x, y in zip(a, b) if y]
    return statistics.median(cocientes) if cocientes else None


def fila(nombre, datos, clave, objetivo, decimales=1, comprobar=None):
    columnas = [fmt([r[clave] for r in datos[p] if clave in r], decimales) if p in datos else "–"
                for p in PROGRAMAS]
    c = None
    if "suelo_https" in datos and "clima" in datos:
        c = cociente([r[clave] for r in datos["clima"] if clave in r],
                     [r[clave] for r in datos["suelo_https"] if clave in r])
    cumple = "" if comprobar is None else ("yes" if comprobar(c, datos) else "**no**")
    return (f"| {nombre} | " + " | ".join(columnas)
            + f" | {'–' if c is None else f'{c:.3f}'} | {objetivo} | {cumple} |")


def informe(a, cerca, tmpfs, lejos, muda):
    hasta = lambda limite: lambda c, d: c is not None and c <= limite
    mediana_hasta = lambda clave, limite: lambda c, d: statistics.median(
        r[clave] for r in d["clima"]) <= limite
    lineas = [
        f"Medians (min–max) of {a.rondas} interleaved rounds after a warm-up "
        f"({a.rondas_lejos} with the service far away); instructions: {a.callgrind} runs each.",
        "",
        "| figure | floor | HTTPS floor | clima | clima / HTTPS floor | target | met |",
        "|---|---|---|---|---|---|---|",
    ]
    if cerca:
        lineas += [
            fila("start → window mapped (ms)", cerca, "mapeada", "≤ 1.10", 1, hasta(1.10)),
            fila("start → first frame (ms)", cerca, "cuadro", "", 1),
            fila("start → first request at the service (ms)", cerca, "primera", "", 1),
        ]
        if "instrucciones" in cerca["clima"][0]:
            lineas.append(fila("instructions, exec → event loop (M)", cerca, "instrucciones",
                               "≤ 1.05", 2, hasta(1.05)))
        lineas += [
            fila("peak RSS (MiB)", cerca, "rss", "≤ 1.05", 1, hasta(1.05)),
            fila(f"CPU time over {a.reposo} s idle (ms)", cerca, "cpu_reposo", "", 0),
            fila(f"wake-ups over {a.reposo} s idle", cerca, "despertares", "0", 0,
                 lambda c, d: all(r["despertares"] == 0 for r in d["clima"])),
            fila("update: request at the service → temperatura.txt replaced (ms)", cerca,
                 "actualizacion", "≤ 2", 2, mediana_hasta("actualizacion", 2)),
        ]
    if tmpfs:
        lineas.append(fila("the same, working directory on tmpfs (ms)", tmpfs, "actualizacion",
                           "≤ 2", 2, mediana_hasta("actualizacion", 2)))
    if cerca:
        lineas.append(fila("close (WM_DELETE_WINDOW) → exit (ms)", cerca, "cierre", "", 1))
    if lejos:
        lineas += [
            fila(f"service {2 * RETARDO_MS} ms away: start → window mapped (ms)", lejos,
                 "mapeada", "< 1.00", 1, lambda c, d: c is not None and c < 1),
            fila(f"service {2 * RETARDO_MS} ms away: start → first request (ms)", lejos,
                 "primera", "", 1),
        ]
    if muda:
        lineas += [
            fila("service that never answers: start → window mapped (ms)", muda, "mapeada", "", 1),
            fila("service that never answers: start → first request (ms)", muda, "primera", "", 1),
        ]
    todas = [r for datos in (cerca, tmpfs, lejos, muda) for p in PROGRAMAS for r in datos.get(p, [])]
    lineas += ["", "Exit statuses: " + ", ".join(sorted({r["salida"] for r in todas})) + "."]
    lineas.append("Connections opened per run (HTTPS floor / clima): " + ", ".join(
        f"{nombre} {sorted({r['conexiones'] for r in datos.get('suelo_https', [])})} / "
        f"{sorted({r['conexiones'] for r in datos['clima']})}"
        for nombre, datos in (("near", cerca), ("tmpfs", tmpfs), ("far", lejos)) if datos) + ".")
    despiertos = sorted({h for p in PROGRAMAS for r in cerca.get(p, []) for h in r["hilos"]})
    if despiertos:
        lineas.append("Threads that woke while idle (name, wake-ups): " + "; ".join(despiertos) + ".")
    return "\n".join(lineas)


def informe_corrida(a, cpu, cuentas):
    """The whole run: CPU time of clima against its floor's, and instructions."""
    piso, clima = PROGRAMAS_CORRIDA
    lineas = [f"Whole run (start, one update on Enter, close): medians (min–max) of {a.rondas} "
              f"interleaved rounds after a warm-up (instructions: {a.callgrind} runs each), "
              "and the median of the per-round ratios.", "",
              "| figure | whole-run floor | clima | clima / floor | target | met |",
              "|---|---|---|---|---|---|"]
    # (figure, key, greatest ratio to the floor or None)
    filas = (("start → window mapped (ms)", "mapeada", 1.00),
             ("start → first frame (ms)", "cuadro", None),
             ("peak RSS before the close (MiB)", "rss_final", 1.02),
             ("CPU time, whole run (ms)", "cpu_total", 1.00),
             ("of which in the kernel (stime, ms)", "cpu_sistema", None),
             ("CPU time, start → first frame (ms)", "cpu_primer_cuadro", 1.00),
             ("CPU time, start → window mapped (ms)", "cpu_arranque", None),
             ("CPU time, mapped → first frame (ms)", "cpu_cuadro", None),
             ("CPU time, first frame → Enter (ms)", "cpu_tras_cuadro", None),
             ("CPU time, Enter → update settled (ms)", "cpu_actualizacion", None),
             ("CPU time, close → exit (ms)", "cpu_cierre", None),
             ("page faults, whole run", "fallos", None),
             ("page faults, start → window mapped", "fallos_arranque", None),
             ("page faults, mapped → first frame", "fallos_cuadro", None),
             ("page faults, first frame → Enter", "fallos_tras_cuadro", None),
             ("page faults, Enter → update settled", "fallos_actualizacion", None),
             ("page faults, close → exit", "fallos_cierre", None))
    for nombre, clave, limite in filas if cpu else ():
        c = cociente([r[clave] for r in cpu[clima]], [r[clave] for r in cpu[piso]])
        objetivo, cumple = ("", "") if limite is None else (
            f"≤ {limite:.2f}", "yes" if c is not None and c <= limite else "**no**")
        lineas.append(f"| {nombre} | {fmt([r[clave] for r in cpu[piso]], 1)} | "
                      f"{fmt([r[clave] for r in cpu[clima]], 1)} | "
                      f"{'–' if c is None else f'{c:.3f}'} | {objetivo} | {cumple} |")
    for parte, nombre in [(p, n) for p, n, _ in PARTES] + [("total", "whole run")] if cuentas else ():
        a_, b_ = ([r.get(parte, 0) for r in cuentas[p]] for p in (piso, clima))
        c = cociente(b_, a_)
        objetivo, cumple = ("≤ 1.00", "yes" if c is not None and c <= 1 else "**no**") \
            if parte == "arranque" else ("", "")
        lineas.append(f"| instructions, {nombre} (M) | {fmt(a_, 2)} | {fmt(b_, 2)} | "
                      f"{'–' if c is None else f'{c:.3f}'} | {objetivo} | {cumple} |")
    if cpu:
        lineas += ["", "Exit statuses: " + ", ".join(
            sorted({r["salida"] for p in PROGRAMAS_CORRIDA for r in cpu[p]})) + "."]
        lineas.append("Connections opened per run (whole-run floor / clima): " + " / ".join(
            str(sorted({r["conexiones"] for r in cpu[p]})) for p in PROGRAMAS_CORRIDA) + ".")
    return "\n".join(lineas)


def main():
    args = argparse.ArgumentParser()
    args.add_argument("--bin", required=True)
    args.add_argument("--certs", required=True)
    args.add_argument("--rondas", type=int, default=10)
    args.add_argument("--reposo", type=int, default=20)
    args.add_argument("--callgrind", type=int, default=3)
    # Far rounds are short and the saving is tens of ms against noise of as
    # much: twice as many of them, unless told.
    args.add_argument("--rondas-lejos", type=int)
    args.add_argument("--partes", default="cerca,tmpfs,instrucciones,lejos,cpu,cpu_instrucciones")
    args.add_argument("--informe")
    # As a bare X display is, without a session bus.
    args.add_argument("--sin-bus", action="store_true")
    a = args.parse_args()
    partes = a.partes.split(",")
    a.rondas_lejos = a.rondas_lejos or 2 * a.rondas
    binarios = os.path.abspath(a.bin)
    with open(os.path.join(binarios, "puerto"), encoding="utf-8") as f:
        puerto = int(f.read())  # the one the programs were built against
    salida_callgrind = os.path.join(binarios, "callgrind")
    os.makedirs(salida_callgrind, exist_ok=True)

    # Every run's folder and home lives here, and goes with it.
    trabajo = tempfile.mkdtemp(prefix="clima-bench-")
    os.environ["TMPDIR"] = trabajo
    global CONF_FUENTES
    CONF_FUENTES, caras = fuentes_fijas(trabajo)
    fuentes = (f"Fonts: {caras} faces, those of {len(FUENTES)} files (fonts-dejavu-core's and "
               "Noto Color Emoji) in a folder of their own.")
    print(fuentes, file=sys.stderr)

    # A display number of its own, well away from the ones others start at.
    numero = next(n for n in range(140, 1000)
                  if not os.path.exists(f"/tmp/.X{n}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{n}"))
    lectura, escritura = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", f":{numero}", "-displayfd", str(escritura), "-nolisten", "tcp",
                             "-screen", "0", f"{PANTALLA[0]}x{PANTALLA[1]}x24"],
                            pass_fds=(escritura,), stderr=subprocess.DEVNULL)
    os.close(escritura)
    with os.fdopen(lectura) as f:
        display = ":" + f.readline().strip()
    env = entorno(trabajo, display=display)
    # A desktop session has a session bus. Without one, libdbus forks to
    # autolaunch a bus for the display, and every page the program had
    # written before that fork faults once more on its next write (copy on
    # write).
    bus = None
    if not a.sin_bus:
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1",
                                f"--address=unix:path={env['XDG_RUNTIME_DIR']}/bus"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()

    cerca, tmpfs, lejos, muda, cpu, corridas = {}, {}, {}, {}, {}, {}
    servicio = None
    try:
        servicio = Servicio(binarios, a.certs, puerto)
        if "cerca" in partes:
            print(f"Xvfb {display}; {a.rondas} rounds, {a.reposo} s idle", file=sys.stderr)
            cerca = rondas(a.rondas, PROGRAMAS, lambda p: una_corrida(
                binarios, p, servicio, env, a.reposo, p == "clima"))
        if "tmpfs" in partes:
            print("update with the working directory on tmpfs", file=sys.stderr)
            memoria = os.path.join(trabajo, "tmpfs")
            os.mkdir(memoria)
            subprocess.run(["mount", "-t", "tmpfs", "-o", "size=16m", "tmpfs", memoria], check=True)
            tmpfs = rondas(a.rondas, ("clima",), lambda p: una_corrida(
                binarios, p, servicio, env, enter=True, base=memoria))
            subprocess.run(["umount", memoria], check=True)
        if "instrucciones" in partes and cerca:
            print("instructions (callgrind)", file=sys.stderr)
            env_offscreen = entorno(trabajo, plataforma="offscreen")
            if bus:
                env_offscreen["DBUS_SESSION_BUS_ADDRESS"] = env["DBUS_SESSION_BUS_ADDRESS"]
            for p in PROGRAMAS:
                cuentas = instrucciones(binarios, p, env_offscreen, salida_callgrind, a.callgrind)
                for r, n in zip(cerca[p], cuentas):
                    r["instrucciones"] = n / 1e6
        if "cpu" in partes:
            print(f"whole runs, CPU time; {a.rondas} rounds", file=sys.stderr)
            cpu = rondas(a.rondas, PROGRAMAS_CORRIDA, lambda p: una_corrida(
                binarios, p, servicio, env, enter=True, cpu_ms=ASENTARSE_MS))
        if "cpu_instrucciones" in partes:
            print("whole runs, instructions (callgrind)", file=sys.stderr)
            # Not as steady as start-up's: what the program does lazily (the
            # compose table on the first key, say) depends on timing.
            for _ in range(a.callgrind):
                for p in PROGRAMAS_CORRIDA:
                    corridas.setdefault(p, []).append(
                        instrucciones_corrida(binarios, p, servicio, env, salida_callgrind)["partes"])
        servicio.parar()
        if "lejos" in partes:
            print(f"service {2 * RETARDO_MS} ms away", file=sys.stderr)
            servicio = Servicio(binarios, a.certs, puerto, RETARDO_MS)
            lejos = rondas(a.rondas_lejos, ("suelo_https", "clima"), lambda p: una_corrida(
                binarios, p, servicio, env))
        if "muda" in partes:
            servicio.parar()
            print("service that never answers", file=sys.stderr)
            servicio = Servicio(binarios, a.certs, puerto, muda=True)
            muda = rondas(a.rondas, ("clima",), lambda p: una_corrida(binarios, p, servicio, env))
    finally:
        if servicio:
            servicio.parar()
        xvfb.terminate()
        xvfb.wait()
        if bus:
            bus.terminate()
            bus.wait()
        montajes_fuera()
        shutil.rmtree(trabajo, ignore_errors=True)

    texto = "\n\n".join(t for t in (
        fuentes,
        informe(a, cerca, tmpfs, lejos, muda) if cerca or tmpfs or lejos or muda else "",
        informe_corrida(a, cpu, corridas) if cpu or corridas else "") if t)
    print(texto)
    if a.informe:
        with open(a.informe, "w", encoding="utf-8") as f:
            f.write(texto + "\n")


if __name__ == "__main__":
    main()
