; The Windows installer: per user, no administrator rights, in Polish. The player's folder
; (%APPDATA%\Dukatowo: scores and settings) is never touched by installing, upgrading or
; uninstalling. makensis -DVERSION=... -DSTAGE=... -DOUT=... dukatowo.nsi
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"

Name "Dukatowo ${VERSION}"
OutFile "${OUT}"
InstallDir "$LOCALAPPDATA\Programs\Dukatowo"
InstallDirRegKey HKCU "Software\Dukatowo" "InstallDir"
BrandingText "Dukatowo ${VERSION}"

!define MUI_ICON "${STAGE}\dukatowo.ico"
!define MUI_UNICON "${STAGE}\dukatowo.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\dukatowo.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Uruchom Dukatowo"
!define MUI_UNCONFIRMPAGE_TEXT_TOP "Dukatowo zostanie usunięte z tego komputera. Twój folder gracza (%APPDATA%\Dukatowo) z wynikami i ustawieniami zostaje; możesz go usunąć samodzielnie."

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Polish"

VIProductVersion "${VERSION4}"
VIAddVersionKey /LANG=${LANG_POLISH} "ProductName" "Dukatowo"
VIAddVersionKey /LANG=${LANG_POLISH} "FileDescription" "Instalator gry Dukatowo"
VIAddVersionKey /LANG=${LANG_POLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_POLISH} "LegalCopyright" "Licencja MIT"

!define UNINST "Software\Microsoft\Windows\CurrentVersion\Uninstall\Dukatowo"

Section "Dukatowo" SecGame
  SectionIn RO
  SetOutPath "$INSTDIR"
  ; An upgrade replaces the program and the defaults; the player's folder is elsewhere.
  File "${STAGE}\dukatowo.exe"
  File "${STAGE}\dukatowo-baza.exe"
  File "${STAGE}\dukatowo.ico"
  File "${STAGE}\LICENSE.txt"
  File "${STAGE}\CZYTAJ.txt"
  SetOutPath "$INSTDIR\domyslne"
  File "${STAGE}\domyslne\*.*"
  SetOutPath "$INSTDIR\licencje"
  File "${STAGE}\licencje\*.*"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\odinstaluj.exe"
  CreateShortCut "$SMPROGRAMS\Dukatowo.lnk" "$INSTDIR\dukatowo.exe" "" "$INSTDIR\dukatowo.ico"
  WriteRegStr HKCU "Software\Dukatowo" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINST}" "DisplayName" "Dukatowo"
  WriteRegStr HKCU "${UNINST}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINST}" "DisplayIcon" "$INSTDIR\dukatowo.ico"
  WriteRegStr HKCU "${UNINST}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINST}" "UninstallString" '"$INSTDIR\odinstaluj.exe"'
  WriteRegStr HKCU "${UNINST}" "QuietUninstallString" '"$INSTDIR\odinstaluj.exe" /S'
  WriteRegDWORD HKCU "${UNINST}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINST}" "NoRepair" 1
SectionEnd

Section /o "Skrót na pulpicie" SecDesktop
  CreateShortCut "$DESKTOP\Dukatowo.lnk" "$INSTDIR\dukatowo.exe" "" "$INSTDIR\dukatowo.ico"
SectionEnd

LangString DESC_Game ${LANG_POLISH} "Gra, narzędzie do własnych baz pytań i pliki domyślne."
LangString DESC_Desktop ${LANG_POLISH} "Skrót do gry na pulpicie."
!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecGame} $(DESC_Game)
  !insertmacro MUI_DESCRIPTION_TEXT ${SecDesktop} $(DESC_Desktop)
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; Only what the installer put there goes; the player's folder stays.
Section "Uninstall"
  Delete "$INSTDIR\dukatowo.exe"
  Delete "$INSTDIR\dukatowo-baza.exe"
  Delete "$INSTDIR\dukatowo.ico"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\CZYTAJ.txt"
  RMDir /r "$INSTDIR\domyslne"
  RMDir /r "$INSTDIR\licencje"
  Delete "$INSTDIR\odinstaluj.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Dukatowo.lnk"
  Delete "$DESKTOP\Dukatowo.lnk"
  DeleteRegKey HKCU "${UNINST}"
  DeleteRegKey HKCU "Software\Dukatowo"
SectionEnd
