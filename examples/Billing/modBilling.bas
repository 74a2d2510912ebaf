Attribute VB_Name = "modBilling"
Option Explicit

' Invoice numbering and totals shared by the forms.
Public Const APP_TITLE As String = "Billing"
Public gLastInvoice As Long
Public gCompanyName As String, gCompanyVat As String
Private mSeed As Long
Private mUnusedCache As String

Public Function NextInvoiceNumber() As Long
    Dim stamp As Long
    If mSeed = 0 Then mSeed = 1000
    mSeed = mSeed + 1
    gLastInvoice = mSeed
    NextInvoiceNumber = mSeed
End Function

Public Function InvoiceTotal(ByVal lines As Collection) As Currency
    Dim item As CInvoiceLine
    Dim sum As Currency, count As Long
    For Each item In lines
        sum = sum + item.Amount
    Next item
    InvoiceTotal = sum
End Function

Public Function FormatMoney(ByVal value As Currency) As String
    FormatMoney = Format$(value, "#,##0.00") & " €"
End Function

Public Sub ResetNumbering()
    ' Only the year-end job called this; it is gone.
    mSeed = 0
    gLastInvoice = 0
End Sub
