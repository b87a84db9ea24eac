object IWForm1: TIWAppForm
  Caption = 'Planner demo'
  object WebPlanner1: TKOBWebPlanner
    Left = 16
    Top = 16
    Width = 460
    Height = 300
    Header.Caption = 'Week 52'
    ItemSource = ItemSource1
    Items = <
      item
        Caption = 'Stand-up'
        StartTime = 18
        EndTime = 19
        Color = clWebLightYellow
      end
      item
        Caption = 'Design review'
        StartTime = 20
        EndTime = 22
        Color = clWebLightGreen
      end>
  end
  object ItemSource1: TKOBDBItemSource
    DataSource = DataSource1
    StartTimeField = 'StartTime'
    EndTimeField = 'EndTime'
    KeyField = 'Id'
    SubjectField = 'Subject'
  end
  object DataSource1: TDataSource
    DataSet = Appointments
  end
  object Appointments: TSQLiteDataSet
    DatabaseName = 'demo.db'
    TableName = 'Appointments'
  end
end
