Attribute VB_Name = "modTax"
Option Explicit

Private Const STANDARD_RATE As Double = 0.23
Private Const REDUCED_RATE As Double = 0.06
Private Const OLD_RATE As Double = 0.21    ' before 2011

Public Type TaxBand
    Code As String
    Rate As Double
End Type

Public Function TaxFor(ByVal amount As Currency, ByVal customer As String) As Currency
    Dim rate As Double
    Dim exempt As Boolean, region As String
    exempt = (InStr(1, customer, "(exempt)", vbTextCompare) > 0)
    If exempt Then
        TaxFor = 0
        Exit Function
    End If
    Select Case UCase$(Left$(customer, 3))
        Case "ASS", "FUN"
            rate = REDUCED_RATE
        Case Else
            rate = STANDARD_RATE
    End Select
    TaxFor = Round(amount * rate, 2)
End Function

Public Function TaxReportQuery(ByVal fromDate As Date, ByVal toDate As Date) As String
    TaxReportQuery = "SELECT i.InvoiceNo, i.CustomerName, SUM(l.Quantity * l.UnitPrice) AS Net " & _
                     "FROM Invoices i INNER JOIN InvoiceLines l ON l.InvoiceNo = i.InvoiceNo " & _
                     "WHERE i.IssuedOn BETWEEN #" & Format$(fromDate, "yyyy-mm-dd") & "# " & _
                     "AND #" & Format$(toDate, "yyyy-mm-dd") & "# " & _
                     "GROUP BY i.InvoiceNo, i.CustomerName"
End Function
