VERSION 5.00
Begin VB.Form frmInvoice 
   Caption         =   "Invoice"
   ClientHeight    =   3195
   Begin VB.CommandButton cmdSave 
      Caption         =   "&Save"
      Height          =   375
   End
   Begin VB.TextBox txtTotal 
      Height          =   285
   End
End
Attribute VB_Name = "frmInvoice"
Attribute VB_GlobalNameSpace = False
Attribute VB_PredeclaredId = True
Option Explicit

Private mDirty As Boolean, mLoading As Boolean

Private Sub Form_Load()
    Dim FormCount As Long
    mLoading = True
    txtTotal.Text = Format$(InvoiceTotal(100), "0.00")
    mLoading = False
End Sub

Private Sub cmdSave_Click()
    On Error GoTo cmdSave_Click_Error
    If mDirty Then SaveInvoice
    Exit Sub
cmdSave_Click_Error:
    MsgBox "Error " & Err.Number, vbCritical
End Sub

Private Sub SaveInvoice()
    Dim f As Integer
    f = FreeFile
    Open "invoice.txt" For Output As #f
        Print #f, txtTotal.Text
    Close #f
    mDirty = False
End Sub
