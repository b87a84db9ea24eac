object TIWAppForm
  Caption = 'No name'
end
