object F: TFuzzForm
  Caption = 'x'#13'y'
  ClientWidth = 100
  Font.Name = 'MS Sans Serif'
  Font.Style = [fsBold]
  OnCreate = Handler
  object P: TPageControl
    ActivePage = S
    object S: TTabSheet
      object G: TDrawGrid
        Options = [goVertLine]
        OnSelectCell = Handler
      end
    end
  end
  object Planner1: TKOBWebPlanner
    Header.Color = clWebRed
    ItemSource = I
    Items = <
      item
        Caption = 'a'
      end>
  end
  object I: TKOBDBItemSource
    DataSource = D
  end
  object D: TDataSource
  end
end
