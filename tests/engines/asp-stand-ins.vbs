' Stand-ins for what an ASP page finds on its server: the Server object, and the ADO
' connection, record set and command that Server.CreateObject makes. Each prints one line
' saying what it received, every value as Shown writes it. The test's page follows this file.

' A text in brackets, its backslashes doubled and every character outside printable ASCII
' written as \r, \n, \t or \x and two hex digits; Empty (a variable never set) as Empty; an
' object made here by its number; any other value by its type and value.
Function Shown(value)
    Dim s, i, c
    If IsObject(value) Then
        Shown = "#" & value.Number
    ElseIf IsEmpty(value) Then
        Shown = "Empty"
    ElseIf VarType(value) = vbString Then
        s = "["
        For i = 1 To Len(value)
            c = Mid(value, i, 1)
            If c = "\" Then
                s = s & "\\"
            ElseIf c = vbCr Then
                s = s & "\r"
            ElseIf c = vbLf Then
                s = s & "\n"
            ElseIf c = vbTab Then
                s = s & "\t"
            ElseIf Asc(c) < 32 Or Asc(c) > 126 Then
                s = s & "\x" & Right("0" & Hex(Asc(c)), 2)
            Else
                s = s & c
            End If
        Next
        Shown = s & "]"
    Else
        Shown = TypeName(value) & " " & value
    End If
End Function

' Prints a variable of the page by its name.
Sub ShowVariable(name, value)
    WScript.Echo name & " = " & Shown(value)
End Sub

Dim StandInsMade
StandInsMade = 0

' The number of the next object made here.
Function NextStandIn()
    StandInsMade = StandInsMade + 1
    NextStandIn = StandInsMade
End Function

Class ServerStandIn
    ' A connection or a record set for those prog ids, whatever their case; a bare object
    ' for any other.
    Public Function CreateObject(progId)
        Dim made
        Select Case LCase(progId)
            Case "adodb.connection"
                Set made = New ConnectionStandIn
            Case "adodb.recordset"
                Set made = New RecordsetStandIn
            Case "adodb.command"
                Set made = New CommandStandIn
            Case Else
                Set made = New ObjectStandIn
        End Select
        made.Number = NextStandIn()
        WScript.Echo "Server.CreateObject " & Shown(progId) & " #" & made.Number
        Set CreateObject = made
    End Function

    ' The site's folder is D:\www\.
    Public Function MapPath(path)
        WScript.Echo "Server.MapPath " & Shown(path)
        MapPath = "D:\www\" & path
    End Function
End Class

Class ObjectStandIn
    Public Number
End Class

Class ConnectionStandIn
    Public Number

    Public Sub Open(connectionString)
        WScript.Echo "#" & Number & ".Open " & Shown(connectionString)
    End Sub

    Public Function Execute(commandText)
        WScript.Echo "#" & Number & ".Execute " & Shown(commandText)
    End Function
End Class

' VBScript has no optional arguments: Open takes all four that the generated line passes.
' Rows says how many rows lie ahead before EOF (none unless a command's Execute made it).
Class RecordsetStandIn
    Public Number
    Public Rows

    Private Sub Class_Initialize()
        Rows = 0
    End Sub

    Public Sub Open(source, activeConnection, cursorType, lockType)
        WScript.Echo "#" & Number & ".Open " & Shown(source) & " " & Shown(activeConnection) & " " & _
            Shown(cursorType) & " " & Shown(lockType)
    End Sub

    Public Property Get EOF()
        EOF = Rows = 0
    End Property

    ' Open (adStateOpen): every record set here has rows to read or none.
    Public Property Get State()
        State = 1
    End Property

    Public Sub MoveNext()
        WScript.Echo "#" & Number & ".MoveNext"
        Rows = Rows - 1
    End Sub
End Class

' ADODB.Command. CreateParameter makes a parameter and prints each of its arguments on a line
' of its own; Execute makes a record set of one row, so that a loop over it runs once.
Class CommandStandIn
    Public Number
    Private m_parameters

    Private Sub Class_Initialize()
        Set m_parameters = New ParametersStandIn
    End Sub

    Public Property Set ActiveConnection(connection)
        WScript.Echo "#" & Number & ".ActiveConnection = " & Shown(connection)
    End Property

    Public Property Let CommandText(text)
        WScript.Echo "#" & Number & ".CommandText = " & Shown(text)
    End Property

    Public Property Get Parameters()
        m_parameters.Number = Number
        Set Parameters = m_parameters
    End Property

    Public Function CreateParameter(name, kind, direction, size, value)
        Dim made
        Set made = New ObjectStandIn
        made.Number = NextStandIn()
        WScript.Echo "#" & Number & ".CreateParameter #" & made.Number
        WScript.Echo "#" & made.Number & ".Name = " & Shown(name)
        WScript.Echo "#" & made.Number & ".Type = " & Shown(kind)
        WScript.Echo "#" & made.Number & ".Direction = " & Shown(direction)
        WScript.Echo "#" & made.Number & ".Size = " & Shown(size)
        WScript.Echo "#" & made.Number & ".Value = " & Shown(value)
        Set CreateParameter = made
    End Function

    Public Function Execute()
        Dim made
        Set made = New RecordsetStandIn
        made.Number = NextStandIn()
        made.Rows = 1
        WScript.Echo "#" & Number & ".Execute #" & made.Number
        Set Execute = made
    End Function
End Class

' A command's Parameters; Number is the command's.
Class ParametersStandIn
    Public Number

    Public Sub Append(parameter)
        WScript.Echo "#" & Number & ".Parameters.Append " & Shown(parameter)
    End Sub
End Class

Dim Server
Set Server = New ServerStandIn
