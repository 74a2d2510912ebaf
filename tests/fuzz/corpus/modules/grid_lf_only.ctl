VERSION 5.00
Begin VB.UserControl ucGrid 
   ClientHeight    =   3600
   Begin VB.PictureBox picCell 
   End
End
Attribute VB_Name = "ucGrid"
Option Explicit

Public Event CellClick(ByVal Row As Long)
Private mRows As Long, mCols As Long

Private Sub UserControl_Resize()
    picCell.Width = UserControl.ScaleWidth
End Sub

Public Property Get Rows() As Long
    Rows = mRows
End Property

Private Sub picCell_Click()
    RaiseEvent CellClick(mRows)
End Sub
