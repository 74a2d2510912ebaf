Attribute VB_Name = "modBilling"
Option Explicit

' Billing helpers shared by the invoice form
Private Const TAX_RATE As Double = 0.23, DISCOUNT_LIMIT = 500
Public gCompanyName As String, gVatNumber As String
Dim mCounter As Long
Private mUnusedCache As Collection
Public Declare Function GetTickCount Lib "kernel32" () As Long
Private Declare Sub Sleep Lib "kernel32" (ByVal dwMilliseconds As Long)

Private Type TLine
    Quantity As Long
    Price As Currency
End Type

Public Function InvoiceTotal(ByVal net As Currency, Optional ByVal discount As Currency = 0) As Currency
    Dim total As Currency, unusedTotal As Currency
    Dim i As Integer
    total = net - discount
    If total > DISCOUNT_LIMIT Then
        total = total * (1 + TAX_RATE) ' taxed
    Else
        For i = 1 To 3
            total = total + i
        Next i
    End If
    InvoiceTotal = total
End Function

Public Sub BuildQuery(ByVal customerId As Long)
    Dim sSql As String
    sSql = "SELECT InvoiceId, Total " & _
           "FROM Invoices " & _
           "WHERE CustomerId = " & customerId & _
           " ORDER BY Total DESC"
    Debug.Print sSql
End Sub

Private Sub NeverCalled()
    Dim x As Long
    x = 1
End Sub
