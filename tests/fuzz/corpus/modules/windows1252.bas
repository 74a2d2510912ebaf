Attribute VB_Name = "modTexto"
Option Explicit

' Preços em € e ação
Public Const MOEDA = "€", SIMBOLO = "£"
Dim coração As String

Public Sub Mostra()
	Dim i As Long ' tab indented
    Static vezes As Long
    vezes = vezes + 1
    MsgBox "Olá ' não é comentário", vbInformation
    ReDim arr(5)
    #If DEBUG_MODE Then
    Debug.Print coração
    #End If
End Sub
