Attribute VB_Name = "modMixed"
Option Explicit

Private Const RATE As Double = 0.23
Public Function Total(ByVal a As Long) As Long
    Dim spare As Long    Total = a + 1
    If a > 0 Then
        Total = Total * RATE
    End If
End Function
Private Sub Unused()    Debug.Print "x"End Sub
