; The Windows installer, written by makensis on the build machine. CMake passes NOM, VERSION,
; EDITEUR, IDENTIFIANT (from the catalogue's product record), PROGRAMME (velorin.exe), ICONE
; and SORTIE.
Unicode true
; A 64-bit installer for a 64-bit program: Program Files and the registry seen as it sees them.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include nsDialogs.nsh

!define CLE_DESINSTALLATION "Software\Microsoft\Windows\CurrentVersion\Uninstall\${IDENTIFIANT}"
!define REGLE_PARE_FEU "${NOM}"
; The data folder as the program finds it for the Windows account that runs it.
!define DOSSIER_DONNEES "$LOCALAPPDATA\${EDITEUR}\${IDENTIFIANT}"

Name "${NOM}"
OutFile "${SORTIE}"
InstallDir "$PROGRAMFILES\${EDITEUR}\${NOM}"
BrandingText "${NOM} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1036 "ProductName" "${NOM}"
VIAddVersionKey /LANG=1036 "CompanyName" "${EDITEUR}"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de ${NOM}"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "LegalCopyright" "© ${EDITEUR}"

!define MUI_ICON "${ICONE}"
!define MUI_UNICON "${ICONE}"
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
UninstPage custom un.pageDonnees un.quitterPageDonnees
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

Var caseDonnees
Var supprimerDonnees

Function .onInit
  ; An update goes where the earlier version is, whatever folder was chosen then.
  ReadRegStr $0 HKLM "${CLE_DESINSTALLATION}" "InstallLocation"
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${EndIf}
FunctionEnd

; The rule lets phones on a network declared private reach the Wi-Fi sharing; a public network
; (a café, a hotel) stays closed. Deleted by name first, so an update never leaves two.
!macro RETIRER_REGLE_PARE_FEU
  nsExec::ExecToLog '"$SYSDIR\netsh.exe" advfirewall firewall delete rule name="${REGLE_PARE_FEU}"'
  Pop $0
!macroend

; A running copy keeps velorin.exe open. Asked to stop the way the end of a Windows session
; asks it, it closes its store and its window first.
!macro ARRETER_PROGRAMME
  nsExec::Exec '"$SYSDIR\taskkill.exe" /im velorin.exe'
  Pop $0
  ${If} $0 == 0
    Sleep 3000
  ${EndIf}
!macroend

Section "Programme" SectionProgramme
  SectionIn RO
  !insertmacro ARRETER_PROGRAMME
  SetOutPath "$INSTDIR"
  File "/oname=velorin.exe" "${PROGRAMME}"
  WriteUninstaller "$INSTDIR\desinstaller.exe"

  SetShellVarContext all
  CreateShortcut "$SMPROGRAMS\${NOM}.lnk" "$INSTDIR\velorin.exe" "" "$INSTDIR\velorin.exe" 0
  CreateShortcut "$DESKTOP\${NOM}.lnk" "$INSTDIR\velorin.exe" "" "$INSTDIR\velorin.exe" 0

  !insertmacro RETIRER_REGLE_PARE_FEU
  nsExec::ExecToLog '"$SYSDIR\netsh.exe" advfirewall firewall add rule name="${REGLE_PARE_FEU}" dir=in action=allow program="$INSTDIR\velorin.exe" protocol=TCP profile=private enable=yes'
  Pop $0

  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayName" "${NOM}"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "Publisher" "${EDITEUR}"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayIcon" "$INSTDIR\velorin.exe,0"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "UninstallString" '"$INSTDIR\desinstaller.exe"'
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "QuietUninstallString" '"$INSTDIR\desinstaller.exe" /S'
  WriteRegDWORD HKLM "${CLE_DESINSTALLATION}" "NoModify" 1
  WriteRegDWORD HKLM "${CLE_DESINSTALLATION}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${CLE_DESINSTALLATION}" "EstimatedSize" $0
SectionEnd

; Unticked, and unticked in a silent uninstall: the firm's records outlive the program unless
; the person asks otherwise, in words.
Function un.pageDonnees
  SetShellVarContext current
  !insertmacro MUI_HEADER_TEXT "Données de l'entreprise" "Choisissez si elles restent sur ce poste."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 40u "Les chantiers, devis, factures, contacts, stocks, la caisse, les comptes et le journal sont gardés dans le dossier ${DOSSIER_DONNEES}. Si vous ne cochez pas la case, ils restent sur ce poste et une nouvelle installation les retrouve."
  Pop $0
  ${NSD_CreateCheckbox} 0 48u 100% 30u "Supprimer aussi définitivement ce dossier et toutes ces données (les documents et sauvegardes enregistrés dans Documents sont gardés)."
  Pop $caseDonnees
  nsDialogs::Show
FunctionEnd

Function un.quitterPageDonnees
  ${NSD_GetState} $caseDonnees $supprimerDonnees
FunctionEnd

Section "Uninstall"
  !insertmacro ARRETER_PROGRAMME
  SetShellVarContext all
  Delete "$SMPROGRAMS\${NOM}.lnk"
  Delete "$DESKTOP\${NOM}.lnk"
  !insertmacro RETIRER_REGLE_PARE_FEU
  Delete "$INSTDIR\velorin.exe"
  Delete "$INSTDIR\desinstaller.exe"
  RMDir "$INSTDIR"
  RMDir "$INSTDIR\.."
  DeleteRegKey HKLM "${CLE_DESINSTALLATION}"
  ${If} $supprimerDonnees == ${BST_CHECKED}
    SetShellVarContext current
    RMDir /r "${DOSSIER_DONNEES}"
    RMDir "$LOCALAPPDATA\${EDITEUR}"
  ${EndIf}
SectionEnd
