Attribute VB_Name = "Tools"
Option Explicit

' Small string helpers shared by several projects.

Public Function PadRight(ByVal text As String, ByVal width As Integer) As String
    If Len(text) >= width Then
        PadRight = Left$(text, width)
    Else
        PadRight = text & Space$(width - Len(text))
    End If
End Function

Public Function IsBlank(ByVal text As String) As Boolean
    IsBlank = (Len(Trim$(text)) = 0)
End Function

Public Function JoinLines(ParamArray parts() As Variant) As String
    Dim i As Long, result As String, separator As String
    For i = LBound(parts) To UBound(parts)
        If i > LBound(parts) Then result = result & vbCrLf
        result = result & CStr(parts(i))
    Next i
    JoinLines = result
End Function
