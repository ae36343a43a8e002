; SPDX-License-Identifier: GPL-3.0-or-later
; SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
;
; No file of an installation changes while a Clima of it runs: Windows refuses
; to replace or delete a running program and the libraries it has loaded, so
; an install, upgrade or uninstall would leave a mix of old and new files.
; ClimaCerrar takes the path of an installation's clima.exe (pushed) and
; returns once no Clima runs from it. Interactively it asks the user to close
; Clima (retry or cancel); silently it asks each window of that clima.exe to
; close, as the user's close does (Clima saves its settings), and waits for
; it. Otherwise it aborts, before any file has changed: a silent run then ends
; with a non-zero status.
!include FileFunc.nsh
!include LogicLib.nsh

!define CLIMA_TITULO "Clima MIRAVELO"
!define CLIMA_ESPERA_DECIMAS 300

!macro CLIMA_CERRAR un
; Asks every top-level window titled as Clima's whose process runs $R9 to close.
Function ${un}ClimaPedirCierre
  StrCpy $R1 0
  ${Do}
    System::Call 'user32::FindWindowExW(p 0, p $R1, p 0, w "${CLIMA_TITULO}") p .R1'
    ${If} $R1 P= 0
      ${Break}
    ${EndIf}
    System::Call 'user32::GetWindowThreadProcessId(p $R1, *i .R2)'
    ; PROCESS_QUERY_LIMITED_INFORMATION
    System::Call 'kernel32::OpenProcess(i 0x1000, i 0, i $R2) p .R3'
    ${If} $R3 P<> 0
      StrCpy $R5 1024
      System::Call 'kernel32::QueryFullProcessImageNameW(p $R3, i 0, w .R4, *i R5)'
      System::Call 'kernel32::CloseHandle(p $R3)'
      ; NSIS compares text without regard to case, as Windows' file names.
      ${If} $R4 == $R9
        ; WM_CLOSE
        System::Call 'user32::PostMessageW(p $R1, i 0x0010, p 0, p 0)'
      ${EndIf}
    ${EndIf}
  ${Loop}
FunctionEnd

Function ${un}ClimaCerrar
  Exch $R9
  Push $R0
  Push $R1
  Push $R2
  Push $R3
  Push $R4
  Push $R5
  Push $R7
  Push $R8
  StrCpy $R7 0
  StrCpy $R8 0
  ${Do}
    ${IfNot} ${FileExists} $R9
      ${Break}
    ${EndIf}
    ; A running program cannot be opened for writing.
    ClearErrors
    FileOpen $R0 $R9 a
    ${IfNot} ${Errors}
      FileClose $R0
      ${Break}
    ${EndIf}
    ${If} ${Silent}
      ${If} $R8 == 0
        Call ${un}ClimaPedirCierre
        StrCpy $R8 1
      ${ElseIf} $R7 >= ${CLIMA_ESPERA_DECIMAS}
        Abort "Clima ($R9) sigue abierto: no se ha cambiado nada."
      ${EndIf}
      Sleep 100
      IntOp $R7 $R7 + 1
    ${Else}
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "Clima está abierto ($R9).$\n$\nCiérrelo y pulse Reintentar, o Cancelar para no cambiar nada." \
        IDRETRY clima_reintentar
      Abort "Cancelado: no se ha cambiado nada."
      clima_reintentar:
    ${EndIf}
  ${Loop}
  Pop $R8
  Pop $R7
  Pop $R5
  Pop $R4
  Pop $R3
  Pop $R2
  Pop $R1
  Pop $R0
  Pop $R9
FunctionEnd
!macroend

!insertmacro CLIMA_CERRAR ""
!insertmacro CLIMA_CERRAR "un."
