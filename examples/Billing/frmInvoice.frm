VERSION 5.00
Begin VB.Form frmInvoice 
   BorderStyle     =   1  'Fixed Single
   Caption         =   "Invoice"
   ClientHeight    =   4575
   ClientLeft      =   45
   ClientTop       =   330
   ClientWidth     =   6135
   LinkTopic       =   "Form1"
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ScaleHeight     =   4575
   ScaleWidth      =   6135
   StartUpPosition =   2  'CenterScreen
   Begin VB.CommandButton cmdClose 
      Cancel          =   -1  'True
      Caption         =   "&Close"
      Height          =   375
      Left            =   4800
      TabIndex        =   9
      Top             =   4080
      Width           =   1215
   End
   Begin VB.CommandButton cmdTotal 
      Caption         =   "&Total"
      Height          =   375
      Left            =   3480
      TabIndex        =   8
      Top             =   4080
      Width           =   1215
   End
   Begin VB.CommandButton cmdAdd 
      Caption         =   "&Add line"
      Default         =   -1  'True
      Height          =   375
      Left            =   4800
      TabIndex        =   6
      Top             =   1200
      Width           =   1215
   End
   Begin VB.ListBox lstLines 
      BeginProperty Font 
         Name            =   "Courier New"
         Size            =   8.25
         Charset         =   0
         Weight          =   400
         Underline       =   0   'False
         Italic          =   0   'False
         Strikethrough   =   0   'False
      EndProperty
      Height          =   2205
      Left            =   120
      TabIndex        =   7
      Top             =   1680
      Width           =   5895
   End
   Begin VB.ComboBox cboCategory 
      Height          =   315
      ItemData        =   "frmInvoice.frx":0000
      Left            =   120
      List            =   "frmInvoice.frx":000E
      Style           =   2  'Dropdown List
      TabIndex        =   2
      Top             =   1200
      Width           =   1695
   End
   Begin VB.TextBox txtPrice 
      Alignment       =   1  'Right Justify
      Height          =   315
      Left            =   3720
      TabIndex        =   5
      Top             =   1200
      Width           =   975
   End
   Begin VB.TextBox txtQty 
      Alignment       =   1  'Right Justify
      Height          =   315
      Left            =   3000
      TabIndex        =   4
      Text            =   "1"
      Top             =   1200
      Width           =   615
   End
   Begin VB.TextBox txtDescription 
      Height          =   315
      Left            =   1920
      TabIndex        =   3
      Top             =   1200
      Width           =   975
   End
   Begin VB.TextBox txtCustomer 
      Height          =   315
      Left            =   1320
      TabIndex        =   1
      Top             =   240
      Width           =   4695
   End
   Begin VB.Label lblTotal 
      Alignment       =   1  'Right Justify
      BorderStyle     =   1  'Fixed Single
      Height          =   375
      Left            =   120
      TabIndex        =   10
      Top             =   4080
      Width           =   3255
   End
   Begin VB.Label lblCustomer 
      Caption         =   "C&ustomer:"
      Height          =   255
      Left            =   120
      TabIndex        =   0
      Top             =   285
      Width           =   1095
   End
End
Attribute VB_Name = "frmInvoice"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

' Invoice entry: the user adds lines, the form shows the total with tax.
' Preços em euros (€).
Private mLines As Collection
Private mInvoiceNo As Long, mCustomerName As String
Private mLastError As String          ' left over from an older version
Private Const MAX_LINES As Integer = 50

Private Sub Form_Load()
    Dim i As Integer
    Dim unusedCounter As Long
    Set mLines = New Collection
    mInvoiceNo = NextInvoiceNumber()
    Me.Caption = APP_TITLE & " - Invoice " & Format$(mInvoiceNo, "00000")
    For i = 0 To cboCategory.ListCount - 1
        If cboCategory.ItemData(i) = 10 Then cboCategory.ListIndex = i
    Next i
End Sub

Private Sub cmdAdd_Click()
    Dim invLine As CInvoiceLine
    Dim qty As Long, price As Currency, remark As String
    If mLines.Count >= MAX_LINES Then
        MsgBox "An invoice holds at most " & MAX_LINES & " lines.", _
               vbExclamation, APP_TITLE
        Exit Sub
    End If
    qty = Val(txtQty.Text)
    price = CCur(Val(txtPrice.Text))
    Set invLine = New CInvoiceLine
    invLine.Description = cboCategory.Text & ": " & Trim$(txtDescription.Text)
    invLine.Quantity = qty
    invLine.UnitPrice = price
    mLines.Add invLine
    lstLines.AddItem PadRight(invLine.Description, 30) & _
                     PadRight(CStr(qty), 6) & _
                     FormatMoney(invLine.Amount)
    txtDescription.Text = ""
    txtDescription.SetFocus
End Sub

Private Sub cmdTotal_Click()
    Dim net As Currency
    mCustomerName = Trim$(txtCustomer.Text)
    net = InvoiceTotal(mLines)
    lblTotal.Caption = "Total: " & FormatMoney(net + TaxFor(net, mCustomerName))
End Sub

Private Sub cmdClose_Click()
    Unload Me
End Sub

Private Sub txtQty_KeyPress(KeyAscii As Integer)
    ' digits only
    If KeyAscii <> vbKeyBack And (KeyAscii < 48 Or KeyAscii > 57) Then KeyAscii = 0
End Sub

Private Function LinesAsText() As String
    Dim item As CInvoiceLine, buffer As String
    For Each item In mLines
        buffer = buffer & item.Description & vbCrLf
    Next
    LinesAsText = buffer
End Function
